/*
 * Declares, in namespace Gl, one function pointer for each OpenGL call in a single table, along
 * with the loader that fills them and a helper that builds shader programs. The table is a macro
 * that takes another macro and applies it to each row, so declaring, defining and loading all come
 * from the same list and cannot drift apart. The pointers are shared by the whole program and
 * start out null: a context has to exist and Load has to return true before any of them is called.
 * The desktop and Emscripten builds differ in the header they include and the version they need.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer uses, loaded at run time through the window
// system's lookup (SDL_GL_GetProcAddress in the desktop build), so nothing links libGL.
//     if (!Gl::Load(getProc, error)) ...;  Gl::Clear(GL_COLOR_BUFFER_BIT);

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>   // WebGL 2: the same functions, looked up in the page's context
#else
#include <GL/glcorearb.h>
#endif

#include <string>

namespace Gl {

using ProcLookup = void* (*)(const char* name);

// The version the renderer asks of the context, major * 10 + minor, and its name for messages.
#ifdef __EMSCRIPTEN__
inline constexpr int neededVersion = 30;
inline constexpr const char* neededName = "WebGL 2 (OpenGL ES 3.0)";
#else
// Major times ten plus minor keeps versions in order as plain integers while the minor number
// stays below ten: 3.3 gives 33, and 4.1 gives 41, which is greater. OpenGL and OpenGL ES number
// their versions separately, so this value is meant for a desktop context and the 30 above for an
// ES one.
inline constexpr int neededVersion = 33;
inline constexpr const char* neededName = "OpenGL 3.3";
#endif

// Each row gives the pointer's type, its name inside Gl, and the symbol to look up. To use another
// function, add a row here; the declaration, the definition and the loading follow from it. Its
// type must be known to the header of both builds, and the function must exist in both, since Load
// fails as a whole when one lookup gives null. Every row but the last ends in a backslash, with
// nothing after it, or the macro stops there. A // comment inside the table would swallow the rows
// that follow, because lines are joined before comments are removed.
#define SMASH_GL_FUNCTIONS(X)                                                                          \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                      \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                                \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                                         \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                               \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                                         \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                                   \
    X(PFNGLCLEARPROC, Clear, glClear)                                                                  \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                               \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                            \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                              \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                      \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                      \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                         \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                                      \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                                   \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                                \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                    \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                    \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                   \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                   \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                          \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                          \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                        \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)            \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor)                        \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced)                  \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced, glDrawArraysInstanced)                        \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                                   \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                          \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                          \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                              \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                          \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                 \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                                      \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                      \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                                \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                                \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                                   \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                                          \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                          \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)

// The extern makes these declarations only; the one definition of each pointer is in GlApi.cpp.
// Without it, every source file that includes this header would define the pointers again and the
// program would not link. The row for glClear, for example, becomes "extern PFNGLCLEARPROC
// Clear;", and a call written Gl::Clear(...) goes through that pointer. The third argument is not
// used here; it matters to the loader, which turns it into the text to look up.
#define SMASH_GL_DECLARE(type, name, symbol) extern type name;
// No semicolon follows, since the macro puts one after each declaration. The helper macro is
// undefined right after, so its name does not reach the files that include this header.
SMASH_GL_FUNCTIONS(SMASH_GL_DECLARE)
#undef SMASH_GL_DECLARE

// Looks every function up; false with the first missing name in error.
bool Load(ProcLookup lookup, std::string& error);

// A program from vertex and fragment sources; 0 with the compiler's message in error.
GLuint Program(const char* vertex, const char* fragment, std::string& error);

}  // namespace Gl
