/*
 * Turns a mission description into the slanted text of its button. FormatMissionDescription splits
 * the text into words, lets FillDescriptionLines pack them into lines, and joins the lines with
 * shrinking indents. Nothing is kept between calls.
 */
#include "game/menu/mission_description_format.h"

namespace game {
namespace {
constexpr int kLines = 5;
constexpr std::size_t kLettersPerLine = 11;
}  // namespace

std::vector<std::string> SplitAtSpaces(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t space = text.find(' ', start);
    words.emplace_back(text.substr(start, space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return words;
}

std::vector<std::string> FillDescriptionLines(const std::vector<std::string>& words) {
  std::vector<std::string> lines(kLines);
  std::size_t letters = 0;
  int line = 0;
  for (const std::string& word : words) {
    // A word that does not fit moves on to the next line and tries again there.
    while (line < kLines && letters + word.size() > kLettersPerLine) {
      ++line;
      letters = 0;
    }
    // Once the lines run out, all later words are dropped as well.
    if (line >= kLines) break;
    lines[line] += " " + word;
    letters += word.size();
  }
  return lines;
}

std::string FormatMissionDescription(std::string_view description) {
  std::vector<std::string> words = SplitAtSpaces(description);
  if (words.size() < 2) return words.empty() ? std::string() : words.front();
  std::vector<std::string> l = FillDescriptionLines(words);
  return "    " + l[0] + "\n" + "   " + l[1] + "\n" + "  " + l[2] + "\n" + " " + l[3] + "\n" + l[4];
}

}  // namespace game
