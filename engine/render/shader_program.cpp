/*
 * Turns a vertex and a fragment source into a linked GL program. Build puts the dialect's prefix
 * and the caller's defines in front of each source, compiles both stages, links them and hands the
 * program name to a ShaderProgram, which deletes it when destroyed. On a failure the GL objects
 * made so far are deleted, and the driver's text is logged and appended to the caller's string.
 */
#include "engine/render/shader_program.h"

#include <cstring>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace engine::render {

std::string_view ShaderPrefix(GlslDialect dialect) {
  switch (dialect) {
    case GlslDialect::Core330:
      return "#version 330 core\n";
    case GlslDialect::Es300:
      return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
             "precision mediump sampler2D;\n";
  }
  return "#version 330 core\n";
}

GlslDialect CurrentDialect() {
  return epoxy_is_desktop_gl() ? GlslDialect::Core330 : GlslDialect::Es300;
}

bool DialectSupported(GlslDialect dialect) {
  if (dialect == CurrentDialect()) return true;
  if (dialect == GlslDialect::Es300) {
    // epoxy_gl_version gives 10 * major + minor, so 43 is OpenGL 4.3, where ES 3.0 shader support
    // became core; older contexts need the extension.
    return epoxy_is_desktop_gl() &&
           (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_ES3_compatibility"));
  }
  // An ES context never compiles desktop GLSL.
  return false;
}

namespace {
unsigned Compile(GLenum type, std::string_view name, std::string_view prefix,
                 std::string_view defines, std::string_view body, std::string* errors) {
  GLuint shader = glCreateShader(type);
  // An empty view may hold no pointer at all, which GL takes as an error.
  const char* parts[3] = {prefix.data(), defines.empty() ? "" : defines.data(), body.data()};
  GLint lengths[3] = {GLint(prefix.size()), GLint(defines.size()), GLint(body.size())};
  // Explicit lengths let the views be unterminated, and the prefix goes first because #version
  // must precede the rest of the source.
  glShaderSource(shader, 3, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint len = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
  // At least one zeroed char, so data() is a terminated string even when the driver reports no
  // log.
  std::vector<char> text(std::size_t(std::max(len, 1)), '\0');
  glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
  std::string message = std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                        " shader does not compile: " + text.data();
  Log::Error(message);
  if (errors) *errors += message;
  glDeleteShader(shader);
  return 0;
}
}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name,
                                                    std::string_view vertexSource,
                                                    std::string_view fragmentSource,
                                                    GlslDialect dialect, std::string* errors,
                                                    std::string_view defines) {
  const std::string_view prefix = ShaderPrefix(dialect);
  GLuint vs = Compile(GL_VERTEX_SHADER, name, prefix, defines, vertexSource, errors);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, name, prefix, defines, fragmentSource, errors);
  // Both stages are compiled before this test, so one call reports the errors of both.
  if (vs == 0 || fs == 0) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(std::size_t(std::max(len, 1)), '\0');
    glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
    std::string message = std::string(name) + " shader does not link: " + text.data();
    Log::Error(message);
    if (errors) *errors += message;
    glDeleteProgram(program);
    return nullptr;
  }
  return std::make_unique<ShaderProgram>(program);
}

ShaderProgram::~ShaderProgram() {
  // Needs a current context, so programs have to go before the window's context does.
  if (id_ != 0) glDeleteProgram(id_);
}

int ShaderProgram::Uniform(const char* name) const {
  return glGetUniformLocation(id_, name);
}

void ShaderProgram::Use() const {
  glUseProgram(id_);
}

}  // namespace engine::render
