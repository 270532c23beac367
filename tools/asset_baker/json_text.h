#pragma once
// The baker writes its few JSON files by hand (it depends on nothing but the standard library
// and stb); this quotes a string for them.
#include <string>
#include <string_view>

namespace asset_baker {

std::string JsonQuote(std::string_view text);

}  // namespace asset_baker
