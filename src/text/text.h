// Text: the vector font, text strokes, text commands, dimensions and measuring.
#pragma once

#include "text/text_state.h"

struct Program;

// The values the text and dimension settings may take when the configuration file or a
// drawing file brings them in: a text size (internal units), width factor or line spacing
// of 0 or more that fits the drawing (FitsDrawing), whole decimal places 0..7.
bool TextSizeFits(double size);
bool TextFactorFits(double factor);
bool DecimalPlacesFit(double places);
