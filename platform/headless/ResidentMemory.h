// The process's resident memory, for the long runs' figures (soak, monkey).
#pragma once

namespace tidy::headless {

long residentKb();      // resident now, in kB (0 when it cannot be read)
long peakResidentKb();  // the most resident so far (VmHWM), in kB (0 when unknown)

}  // namespace tidy::headless
