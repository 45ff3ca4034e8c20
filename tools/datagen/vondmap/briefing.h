// briefing.h — a mission's briefing source (stem.txt) compiled into the game's briefing
// file, with the map picture the first line names drawn from the compiled level.
//
// The source is four parts, one per line at first: the first picture's name, the second
// picture's name or '!', the sky digit (0..5), then 4 to 10 lines of text (at most 44
// characters each: the briefing box is narrow). The game reads the first two lines up to a
// line feed dropping the byte before it, then one digit and two skipped bytes, so the
// output uses CR LF line ends throughout.
#pragma once
#include <string>

bool compile_briefing(const std::string &source, std::string *out, std::string *picture,
                      std::string *second, std::string *error);

// `vondmap <stem.txt> <output.txt>`: writes the briefing file and, from the temp.bd1 and
// stem.pd1 beside the output, the picture ../briefing/<first picture>.bmp. Exit status.
int run_briefing_compiler(const char *source_path, const char *out_path);
