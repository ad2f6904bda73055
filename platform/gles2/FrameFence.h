// FrameFence: no more than one frame queued ahead of the GPU. Nothing in GL
// ES 2 waits for the GPU: a runner that draws faster than real time (headless),
// a window whose swap does not wait (vsync off) would queue frames without
// end, and the driver keeps every queued frame's memory alive.
//
// On a GL ES 3 context (what Mesa and most drivers give for an ES 2 request)
// the end of a frame sets a fence and waits for the previous frame's, so the
// CPU prepares the next frame while the GPU draws this one. Without fences
// (ES 2 proper) it waits for the frame itself (glFinish). In a browser the
// page's frames come from requestAnimationFrame, which the browser calls only
// once the last frame is on its way to the screen: that is the wait there (a
// WebGL finish() would only add a round trip to the browser's GPU process).
#pragma once

namespace tidy::gles2 {

class FrameFence {
public:
    void start();       // the context is current: fences or glFinish
    void endOfFrame();  // waits as above
    void release();     // before the context goes
    bool usesFences() const { return fences_; }

private:
    bool fences_ = false;
    void* pending_ = nullptr;  // the previous frame's GLsync
};

}  // namespace tidy::gles2
