#pragma once
// GLSL programs written once and compiled for desktop GL 3.3 core or GL ES 3.0: the sources
// hold no #version line, and the dialect's prefix adds it (with default precisions for ES).
// Needs a current GL context.
#include <memory>
#include <string>
#include <string_view>

namespace engine::render {

enum class GlslDialect {
  Core330,
  Es300
};

std::string_view ShaderPrefix(GlslDialect dialect);
// The dialect the current context speaks natively.
GlslDialect CurrentDialect();
// True when the current context accepts the dialect (desktop Mesa also takes ES 3.0 shaders).
bool DialectSupported(GlslDialect dialect);

class ShaderProgram {
 public:
  // nullptr on a compile or link error, with the driver's message in `errors` and a log line.
  // `defines` ("#define TEXTURED\n") go after the dialect's prefix, for variants of a source.
  static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertexSource,
                                              std::string_view fragmentSource, GlslDialect dialect,
                                              std::string* errors = nullptr,
                                              std::string_view defines = {});
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Takes ownership of a linked program name.
  explicit ShaderProgram(unsigned id) : id_(id) {}

  unsigned Id() const { return id_; }
  int Uniform(const char* name) const;  // -1 when the program has no such uniform
  void Use() const;

 private:
  unsigned id_ = 0;
};

}  // namespace engine::render
