// HeadlessGL: EGL surfaceless display and context, the window framebuffer,
// and the renderer drawing into it.
//
//   1. EGL         display (surfaceless platform), config, GL ES 2 context
//   2. Window      an FBO with an RGBA texture of the device window size
#include "platform/headless/egl/HeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/gles2/GlesRenderer.h"

namespace tidy::egl {

// ------------------------------------------------------------------ 1. EGL --
namespace {

// Sets up off-screen GL in a fixed order, each step needing the one before: display, config,
// context made current, then the texture and framebuffer, and last the renderer that draws into
// them. create() gives up at the first step that fails, and the half-built object's destructor
// releases what had been made by then. makeCurrent() is the shared gate: GL calls act on the
// calling thread's current context, so setup, teardown and drawing pass through it first.
constexpr const char* kTag = "egl";

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

// Matches whole words in a space-separated list, since one extension name can begin another.
// Searching for "EGL_A" in "EGL_AB EGL_A" rejects the first hit, which is followed by 'B', and
// accepts the second. A null list, which EGL returns when the query fails, counts as having no
// extensions.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

// The surfaceless display is one per process and stays initialised until the
// process ends: terminating it unloads the driver, whose memory a leak
// checker then reports as lost, and the next context would load it afresh.
EGLDisplay openSurfacelessDisplay(std::string& reason) {
    // Asked without a display, EGL lists the client extensions, which tell whether a surfaceless
    // display can be requested at all.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(client, "EGL_MESA_platform_surfaceless") || !hasExtension(client, "EGL_EXT_platform_base")) {
        reason = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return EGL_NO_DISPLAY;
    }
    // An extension function need not be exported by the EGL library, so its address is looked up
    // at run time.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        reason = "eglGetPlatformDisplayEXT is missing";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        reason = "no surfaceless EGL display";
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0, minor = 0;
    // Initialising a display that is already initialised is allowed and has no further effect, so
    // each create() can come through here.
    if (!eglInitialize(display, &major, &minor)) {
        reason = "eglInitialize failed (" + hex(eglGetError()) + ")";
        return EGL_NO_DISPLAY;
    }
    return display;
}

}  // namespace

// Defined here so that the header needs no EGL types.
struct HeadlessGL::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

std::unique_ptr<HeadlessGL> HeadlessGL::create(int width, int height) {
    // Returning this null pointer from create() also destroys the local `gl`, so no failing step
    // needs clean-up code of its own.
    auto fail = [](const std::string& why) {
        eng::logTagged(eng::LogLevel::Warning, kTag, "no headless GL context: %s; drawing is off", why.c_str());
        return std::unique_ptr<HeadlessGL>();
    };
    // Checked before EGL is touched; zero and negative sizes are refused too.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return fail("window size " + std::to_string(width) + " x " + std::to_string(height) + " is unusable");
    }

    std::unique_ptr<HeadlessGL> gl(new HeadlessGL());
    gl->egl_ = std::make_unique<Egl>();
    gl->width_ = width;
    gl->height_ = height;
    Egl& e = *gl->egl_;

    std::string reason;
    e.display = openSurfacelessDisplay(reason);
    if (e.display == EGL_NO_DISPLAY) return fail(reason);
    // Needed because makeCurrent() binds the context with EGL_NO_SURFACE for both drawing and
    // reading.
    if (!hasExtension(eglQueryString(e.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        return fail("the EGL display lacks EGL_KHR_surfaceless_context");
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind the GL ES API");

    const EGLint withPbuffer[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                  EGL_NONE};
    // The second choice drops the colour sizes and the pbuffer. That is enough, because drawing
    // goes to a texture with its own format. The surface type must still be named: left out, it
    // defaults to window surfaces.
    const EGLint anySurface[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig() succeeds even when nothing matches, so the count has to be checked as
    // well.
    if (!eglChooseConfig(e.display, withPbuffer, &config, 1, &count) || count < 1) {
        if (!eglChooseConfig(e.display, anySurface, &config, 1, &count) || count < 1) {
            return fail("no EGL config for GL ES 2");
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    e.context = eglCreateContext(e.display, config, EGL_NO_CONTEXT, contextAttribs);
    if (e.context == EGL_NO_CONTEXT) return fail("eglCreateContext failed (" + hex(eglGetError()) + ")");
    if (!gl->makeCurrent()) return fail("eglMakeCurrent failed");

    // ----------------------------------------------------------- 2. Window --
    glGenTextures(1, &gl->colorTexture_);
    glBindTexture(GL_TEXTURE_2D, gl->colorTexture_);
    // GL ES 2 can sample a texture whose sides are not powers of two only without mipmaps and with
    // clamped edges; the default filter and wrap modes meet neither condition.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null data reserves the storage but leaves its contents undefined; the clear below makes it
    // opaque black.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &gl->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl->colorTexture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        return fail("window framebuffer incomplete (" + hex(static_cast<unsigned>(status)) + ")");
    }
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);

    // Built only now because it needs a current context. It is then pointed at the framebuffer
    // object, as a surfaceless context has no window framebuffer to draw to.
    gl->renderer_ = std::make_unique<gles2::GlesRenderer>();
    if (!gl->renderer_->ok()) return fail("the GL ES 2 renderer could not be built");
    gl->renderer_->setWindowSurface(gl->framebuffer_, width, height);

    const auto str = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    gl->description_ = str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION);
    eng::logTagged(eng::LogLevel::Info, kTag, "headless GL %d x %d: %s", width, height, gl->description_.c_str());
    return gl;
}

HeadlessGL::~HeadlessGL() {
    if (!egl_) return;
    Egl& e = *egl_;
    // Also runs for an object that create() abandoned, hence the checks on each handle. The
    // renderer and GL objects go while the context is current, and the context is released before
    // it is destroyed: EGL puts off destroying one that is still current. The display is left open
    // on purpose.
    if (e.context != EGL_NO_CONTEXT && makeCurrent()) {
        renderer_.reset();
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colorTexture_) glDeleteTextures(1, &colorTexture_);
        eglMakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (e.context != EGL_NO_CONTEXT) eglDestroyContext(e.display, e.context);
}

bool HeadlessGL::makeCurrent() {
    if (!egl_ || egl_->context == EGL_NO_CONTEXT) return false;
    // Skips the switch when this thread already has the context.
    if (eglGetCurrentContext() == egl_->context) return true;
    if (!eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context)) {
        eng::logTagged(eng::LogLevel::Error, kTag, "eglMakeCurrent failed (0x%x)", eglGetError());
        return false;
    }
    return true;
}

}  // namespace tidy::egl
