/*
 * Builds the two shader programs that draw quads, one sampling a texture and one using plain
 * vertex colour, and reports GL errors in debug builds. Both share one vertex shader, so they take
 * the same vertex layout and the same uTransform. buildProgram compiles both stages, fixes the
 * attribute locations, links, and then looks up the uniforms. A GL context must be current for all
 * of it.
 */
#include "platform/gles2/GlProgram.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace tidy::gles2 {
namespace {

// uTransform.xy scales and uTransform.zw shifts a point into clip space. For a world 800 wide
// starting at 0, x = 400 becomes 400 * 2/800 - 1 = 0, the middle.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uTransform;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

// GLSL ES has no default float precision in fragment shaders, so without the precision line this
// does not compile. Texel and vertex colour are multiplied as they come, which fits colours that
// are both premultiplied.
constexpr const char* kTexturedFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

constexpr const char* kColorFragment = R"(
precision mediump float;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = vColor;
}
)";

std::string infoLog(GLuint object, bool isShader) {
    GLint length = 0;
    if (isShader) glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isShader) glGetShaderInfoLog(object, length, nullptr, text.data());
    else glGetProgramInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure with the shader object already deleted; otherwise the caller owns the
// shader.
GLuint compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        eng::logTagged(eng::LogLevel::Error, "gles2", "cannot create a shader for %s", name);
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        eng::logTagged(eng::LogLevel::Error, "gles2", "%s: %s shader does not compile: %s", name,
                       type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, true).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Its one caller is compiled out under NDEBUG, which would otherwise bring an unused-function
// warning.
[[maybe_unused]] const char* errorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        default: return "unknown GL error";
    }
}

}  // namespace

GlProgram buildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GlProgram program;
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the faults of both; the stage
    // that did compile is deleted here.
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return program;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Locations take effect at link time, so they must be bound before glLinkProgram. Fixed ones
    // let the renderer set its vertex pointers once for both programs.
    glBindAttribLocation(id, kAttribPosition, "aPosition");
    glBindAttribLocation(id, kAttribTexCoord, "aTexCoord");
    glBindAttribLocation(id, kAttribColor, "aColor");
    glLinkProgram(id);
    // A linked program no longer needs its shaders. Detaching lets the deletes below free them at
    // once, also when the link failed.
    glDetachShader(id, vs);
    glDetachShader(id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        eng::logTagged(eng::LogLevel::Error, "gles2", "%s: program does not link: %s", name,
                       infoLog(id, false).c_str());
        glDeleteProgram(id);
        return program;
    }
    program.id = id;
    program.transform = glGetUniformLocation(id, "uTransform");
    // Gives -1 for a program without uTexture, and the renderer then skips setting the sampler.
    program.sampler = glGetUniformLocation(id, "uTexture");
    return program;
}

GlProgram buildTexturedProgram() { return buildProgram("textured quads", kVertexShader, kTexturedFragment); }

GlProgram buildColorProgram() { return buildProgram("colour quads", kVertexShader, kColorFragment); }

void checkGlErrors(const char* where) {
#ifdef NDEBUG
    (void)where;
#else
    // Shared by all callers, hence the mutex; the set keeps each error and place pair so that a
    // fault repeated every frame is logged once.
    static std::mutex mutex;
    static std::set<std::pair<GLenum, std::string>> reported;
    // Each glGetError call takes one pending error. The limit of 16 ends the loop even if GL keeps
    // returning errors, as it may with a lost context.
    for (int guard = 0; guard < 16; ++guard) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        std::lock_guard<std::mutex> lock(mutex);
        if (reported.emplace(e, where).second) {
            eng::logTagged(eng::LogLevel::Error, "gles2", "%s (0x%04x) in %s", errorName(e), e, where);
        }
    }
#endif
}

}  // namespace tidy::gles2
