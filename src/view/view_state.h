// The state of the view: the drawing-to-screen mapping and the saved view.
#pragma once

struct View {
    float ViewScale = 1.0f;
    float ViewOffsetX = 0.0f;
    float ViewOffsetY = 0.0f;
    float SavedScale = 0.0f;     // 0: no view saved yet
    float SavedOffsetX = 0.0f;
    float SavedOffsetY = 0.0f;
};
