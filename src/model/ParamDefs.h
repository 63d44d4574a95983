#pragma once

#include <span>

// The VA-Z8 program parameter set as panel controls, section by section.
// Each section is one table of rows; VAV_Module walks the tables to define the
// parameter table for layer A and again, 512 higher, for layer B.
namespace ParamDefs
{

// Control kinds (CntType) the panel draws.
enum Kind : int {
    Hidden = -1,
    ValueBox = 0,
    Knob = 3,
    PushSwitch = 5,
    SteppingSwitch = 75,
    DoubleSwitch = 110,
    LfoShape = 111,
    PairLeft = 751,
    PairRight = 752,
    FourWay = 1101,
};

// The layer-B offset of parameters, panel functions and mirrors.
inline constexpr int LayerB = 512;
// From here on an entry is a panel function or a mirror with no program byte
// of its own; its control is made by the builder, not in advance.
inline constexpr int FirstPanelIndex = 2000;

struct Row {
    int number;           // layer-A position in the parameter table
    const char *caption;  // Label
    const char *longName; // altLabel; empty for none
    int group;            // 0 for none
    int min, max;
    int kind;
    int display;    // Param: selects the value text and the value menu
    int x, y, w, h; // unscaled, as passed to the control's set-up
    int index;      // layer-A xIndex
    int nrpn;       // layer-A NRPN
    bool nrpnFixed; // the NRPN is the same in both layers
    bool swLab;     // a click picks the value from the value menu
};

struct Section {
    int number;                      // the control's Section
    std::span<const Row> rows;       // in the order the controls are defined
    bool perLayer;                   // false: exists once for both layer panels
    std::span<const int> scaleOrder; // layer-A numbers; empty: the definition order
};

// Every program-panel section in the order the definition runs them for
// layer A; layer B runs the per-layer ones in the same order.
std::span<const Section> sections();

} // namespace ParamDefs
