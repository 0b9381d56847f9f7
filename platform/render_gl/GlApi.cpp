/*
 * Defines the OpenGL function pointers, fills them in Load, and builds shader programs with them.
 * Load must have succeeded before Program is called, because Program works entirely through those
 * pointers. Program compiles the vertex stage, then the fragment stage, links them, and hands back
 * the message of the first step that fails, deleting the shaders and program it made.
 */
#include "platform/render_gl/GlApi.h"

#include <cstring>
#include <vector>

namespace Gl {

#define SMASH_GL_DEFINE(type, name, symbol) type name = nullptr;
SMASH_GL_FUNCTIONS(SMASH_GL_DEFINE)
#undef SMASH_GL_DEFINE

bool Load(ProcLookup lookup, std::string& error) {
// Returns from Load at the first missing function, so the pointers of later rows are not touched.
#define SMASH_GL_LOAD(type, name, symbol)                                 \
    name = reinterpret_cast<type>(lookup(#symbol));                       \
    if (!name) {                                                          \
        error = "OpenGL function " #symbol " is missing";                 \
        return false;                                                     \
    }
    SMASH_GL_FUNCTIONS(SMASH_GL_LOAD)
#undef SMASH_GL_LOAD
    return true;
}

namespace {

#ifdef __EMSCRIPTEN__
// WebGL 2 compiles GLSL ES 3.00: the same language for what the renderer uses, once given its
// version line and default precisions in place of the desktop's version line.
constexpr const char* esHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 "precision highp sampler2D;\n";

// The first line of source is dropped to make way for esHeader, because a version directive has to
// come before the rest of a shader; source without a line break is passed whole.
GLuint MakeShader(GLenum kind, const char* source) {
    const GLuint shader = CreateShader(kind);
    const char* body = std::strchr(source, '\n');
    const char* parts[] = {esHeader, body ? body + 1 : source};
    ShaderSource(shader, 2, parts, nullptr);
    return shader;
}
#else
GLuint MakeShader(GLenum kind, const char* source) {
    const GLuint shader = CreateShader(kind);
    ShaderSource(shader, 1, &source, nullptr);
    return shader;
}
#endif

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = MakeShader(kind, source);
    CompileShader(shader);
    GLint ok = 0;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so text reads as an empty string when there is no log.
    std::vector<char> text(size_t(length > 0 ? length : 1));
    GetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + text.data();
    DeleteShader(shader);
    return 0;
}

}  // namespace

GLuint Program(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        DeleteShader(vs);
        return 0;
    }
    const GLuint program = CreateProgram();
    AttachShader(program, vs);
    AttachShader(program, fs);
    LinkProgram(program);
    // A shader still attached is only marked for deletion and goes when the program does, so both
    // can be let go here whether or not the link worked.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    GLint length = 0;
    GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(size_t(length > 0 ? length : 1));
    GetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
    error = std::string("link: ") + text.data();
    DeleteProgram(program);
    return 0;
}

}  // namespace Gl
