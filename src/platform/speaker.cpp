// The speaker: every tone is counted and traced, and the host sounds it.
#include "platform/speaker.h"

#include "platform/platform.h"
#include "platform/trace.h"

void Tone(Platform& sys, int frequency, int ticks)
{
    TraceCall(sys.trace, "Tone", {frequency, ticks});
    ++sys.tones;
    sys.host.Tone(frequency, ticks);
}
