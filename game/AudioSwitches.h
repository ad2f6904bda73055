// The music and sound switches: the only place where they are applied (the
// volumes) and stored (the settings keys). AppShell's setMusicStatus and
// setSoundStatus, and the setting panel's sound button, come here.
#pragma once

namespace switches {

void setMusicStatus(float on);  // 0 off, anything else on
void setSoundStatus(float on);
// Both switches to the same state, stored in one write (the setting panel's
// sound button switches them together).
void setMusicAndSoundStatus(float on);

}  // namespace switches
