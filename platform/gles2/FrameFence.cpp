/*
 * Limits how far the CPU runs ahead by waiting at each frame's end, on the previous frame's fence
 * or, without fences, on glFinish. start() chooses the way, and endOfFrame() falls back to
 * glFinish for good once a fence fails.
 */
#include "platform/gles2/FrameFence.h"

#ifndef __EMSCRIPTEN__
#include <GLES3/gl3.h>

#include <cstring>
#endif

namespace tidy::gles2 {

void FrameFence::start() {
    release();
#ifndef __EMSCRIPTEN__
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // "OpenGL ES 3.2" has '3' at index 10 and gets fences; "OpenGL ES 2.0" does not.
    fences_ = version && std::strncmp(version, "OpenGL ES ", 10) == 0 && version[10] >= '3' && version[10] <= '9';
#endif
}

void FrameFence::endOfFrame() {
#ifndef __EMSCRIPTEN__
    if (fences_) {
        GLsync now = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (now) {
            glFlush();  // this frame's commands on their way, then the previous frame's end awaited
            if (auto previous = static_cast<GLsync>(pending_)) {
                // One wait lasts at most 100 ms, but it is repeated until the fence signals or the
                // wait fails.
                constexpr GLuint64 kStepNs = 100'000'000;
                GLenum r = GL_TIMEOUT_EXPIRED;
                while (r == GL_TIMEOUT_EXPIRED) r = glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kStepNs);
                glDeleteSync(previous);
                if (r == GL_WAIT_FAILED) {
                    glDeleteSync(now);
                    pending_ = nullptr;
                    fences_ = false;  // from now on the frame itself is waited for
                    glFinish();
                    return;
                }
            }
            pending_ = now;
            return;
        }
        // A fence still in pending_ stays there until release() deletes it.
        fences_ = false;
    }
    glFinish();
#endif
}

void FrameFence::release() {
#ifndef __EMSCRIPTEN__
    if (pending_) glDeleteSync(static_cast<GLsync>(pending_));
#endif
    pending_ = nullptr;
}

}  // namespace tidy::gles2
