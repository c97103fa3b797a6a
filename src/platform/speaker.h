// The speaker.
#pragma once

struct Platform;

// Sounds frequency Hz for duration clock ticks (18.2 a second).
void Tone(Platform& sys, int frequency, int ticks);
