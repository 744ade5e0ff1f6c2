#pragma once
// Builds an engine for a dial given as the dial maker types it (degrees), prepared as a
// calculation prepares it, with its records kept in memory.
#include "engine/engine.h"

namespace umbrix::testing {

struct DialSpec {
    char kind = '1';
    double phi = 52, incl = 0, decl = 0, gnomon = 10;
    double xdraad = 10, ydraad = 10, incl_mirror = 0, decl_mirror = 0;
    double brekingsindex = 1.33, rotatie = 0, st_mer = 0, pl_mer = 0;
    int jaar = 2000;
};

inline void Prepare(Engine& e, const DialSpec& s, MemorySink* sink = nullptr) {
    DialParameters& d = e.dial;
    d.kind = s.kind;
    d.phi = s.phi;
    d.incl = s.incl;
    d.decl = s.decl;
    d.gnomon = s.gnomon;
    d.xdraad = s.xdraad;
    d.ydraad = s.ydraad;
    d.incl_mirror = s.incl_mirror;
    d.decl_mirror = s.decl_mirror;
    d.brekingsindex = s.brekingsindex;
    d.rotatie = s.rotatie;
    d.st_mer = s.st_mer;
    d.pl_mer = s.pl_mer;
    d.jaar = s.jaar;
    DialConstants(d);
    PrepareModel(d);
    PrepareSunYear(e.sun, d.jaar);
    if (sink) e.SetSink(sink);
}

}  // namespace umbrix::testing
