// points.h — the point source of a level (persons, weapons, objects, routes and the
// objective events, by name) compiled into the .pd1 point file and its .msg file.
//
// One statement per line; '#' starts a comment; words are separated by blanks and a
// text is written in double quotes. Coordinates are world units, headings degrees.
// A statement is its word, an optional name, then keys with their values:
//
//   kind     NAME  kind K team T               person template (kind 0..42, side)
//   person  [NAME] at X Y Z [heading H] kind NAME [route NAME] [player] [one_weapon]
//   weapon         at X Y Z [heading H] id W rounds R
//   random_weapon  at X Y Z [heading H] ids W1 W2
//   object  [NAME] at X Y Z [heading H] kind K [drop]
//   route    NAME  at X Y Z [heading H] action A next NAME     (A: walk run guard follow
//                  alert_guard wait grenade charge, or a number; follow: next names the
//                  person to follow)
//   branch   NAME  next NAME NAME
//   success / failure                            [NAME] [start C]
//   wait_dead / wait_arrive / wait_delivery NAME [at X Y Z] person NAME next NAME [start C]
//   clear_action NAME point NAME next NAME       wait_destroyed NAME object NAME next NAME
//   wait_time NAME seconds S next NAME           join_team NAME person NAME next NAME
//   message NAME text NAME next NAME             (text: a line defined with `text`)
//   text NAME "a line of the message file"       (at most 16, in order; 71 bytes each)
//
// `start C` (0, 1 or 2) makes the event the first of objective chain C. Names may be used
// before they are defined. Errors name the line: "yard.pts:12: unknown name 'gate'".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Set by the compiler's driver when the level's blocks are known (the temp.bd1 beside the
// output): asked about every person and walking route point, and about every straight
// leg a walker takes; each answers an empty string or what is wrong, and the compile
// fails naming the line.
extern std::string (*point_stand_check)(float x, float y, float z);
extern std::string (*point_walk_check)(const float from[3], const float to[3]);

bool compile_points(const std::string &source, const std::string &source_name,
                    std::vector<uint8_t> *pd1, std::string *msg, std::string *error);

// Reads source_path and writes pd1_path and msg_path; false with *error on failure.
bool compile_point_file(const char *source_path, const char *pd1_path, const char *msg_path,
                        std::string *error);

// `vondmap <source.pts> <output.pd1>`: writes the .pd1 and, beside it, the .msg (the
// output path with its last three characters replaced, as the game finds it). Exit status.
int run_point_compiler(const char *source_path, const char *pd1_path);
