// Building the renderer's shader programs, and the GL error check of the
// debug paths (each distinct error is logged once).
#pragma once

#include <GLES2/gl2.h>

namespace tidy::gles2 {

// Vertex attribute locations shared by every program.
constexpr GLuint kAttribPosition = 0;
constexpr GLuint kAttribTexCoord = 1;
constexpr GLuint kAttribColor = 2;

struct GlProgram {
    GLuint id = 0;
    GLint transform = -1;  // vec4: scale.xy, offset.zw (design points -> clip space)
    GLint sampler = -1;    // textured programs only
};

// Compiles and links; on failure logs the GL info log and returns id 0.
GlProgram buildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// The two programs of the renderer.
GlProgram buildTexturedProgram();
GlProgram buildColorProgram();

// Debug builds: reads every pending GL error and logs each (error, where)
// pair once. Release builds: does nothing.
void checkGlErrors(const char* where);

}  // namespace tidy::gles2
