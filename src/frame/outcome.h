// How a command body ended; the dispatcher finishes the command from this and the row.
#pragma once

enum class Outcome {
    Done,       // the command did its work (or had nothing to do)
    Cancelled,  // Esc, a refused answer or a failed step ended it early
};
