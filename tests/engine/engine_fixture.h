#pragma once
// Builds an engine for a dial given as the dial maker types it (degrees), as a calculation makes
// it, with its records kept in memory; and opens an engine's working state to the tests.
#include "engine/engine.h"

namespace umbrix {

// The engine's friend in the tests: reads and sets the working state of a calculation and runs
// the driver's steps one by one.
class EngineProbe {
public:
    explicit EngineProbe(Engine& e) : e_(e) {}
    auto& state() { return e_.work_; }

    void ShadowPoint(double sunDecl, double hourAngle) { e_.ShadowPoint(sunDecl, hourAngle); }
    void Refract() { e_.Refract(); }
    void HorizonToSun() { e_.HorizonToSun(); }
    void EmitPoint() { e_.EmitPoint(); }
    bool HourLineLit(double P) { return e_.HourLineLit(P); }
    void SiderealHourAngle(double d) { e_.SiderealHourAngle(d); }
    void PrepareDateLineRange(bool straightEquator) { e_.PrepareDateLineRange(straightEquator); }
    void PrepareAltitudeRange() { e_.PrepareAltitudeRange(); }
    void PrepareAntiqueRange() { e_.PrepareAntiqueRange(); }

private:
    Engine& e_;
};

}  // namespace umbrix

namespace umbrix::testing {

struct DialSpec {
    char kind = '1';
    double phi = 52, incl = 0, decl = 0, gnomon = 10;
    double xdraad = 10, ydraad = 10, incl_mirror = 0, decl_mirror = 0;
    double refraction_index = 1.33, rotatie = 0, st_mer = 0, pl_mer = 0;
    int jaar = 2000;
};

inline DialParameters DialOf(const DialSpec& s) {
    DialParameters d;
    d.kind = s.kind;
    d.phi = s.phi;
    d.incl = s.incl;
    d.decl = s.decl;
    d.gnomon = s.gnomon;
    d.xdraad = s.xdraad;
    d.ydraad = s.ydraad;
    d.incl_mirror = s.incl_mirror;
    d.decl_mirror = s.decl_mirror;
    d.refraction_index = s.refraction_index;
    d.rotatie = s.rotatie;
    d.st_mer = s.st_mer;
    d.pl_mer = s.pl_mer;
    d.jaar = s.jaar;
    return d;
}

}  // namespace umbrix::testing
