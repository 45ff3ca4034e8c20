#include "out.h"
namespace gen {
// Empty generators: each accepts an Out and writes nothing to it.
void gen_objects(Out &) {}
void gen_effects(Out &) {}
void gen_sky(Out &) {}
void gen_yard(Out &) {}
void gen_sounds(Out &) {}
void gen_briefing(Out &) {}
}
