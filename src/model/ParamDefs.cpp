/*
 * Holds the panel's controls as compile-time constants: one Row for each control, with its
 * captions, value range, kind, place, index and NRPN. P() and F() fill the rows that follow the
 * common pattern, and rows that break it are written out in full. Each table becomes one entry of
 * Sections, which sections() hands out as a read-only view, so there is no state and no order of
 * calls to keep. Numbers tie a row to other code: each occurs in one row only, and ParamAccess
 * relies on 5000 and 5001 standing for 7 and 24.
 */
#include "model/ParamDefs.h"

namespace ParamDefs
{
namespace
{

// A program parameter: index and NRPN are its own number.
constexpr Row P(int n, const char *caption, const char *longName, int group, int min, int max, int kind,
                int display, int x, int y, int w, int h)
{
    // The values are positional, so two swapped integers still compile; a minimum above the
    // maximum would make ParamAccess::hasRange() treat such an entry as having no range. Because n
    // fills the number, the index and the NRPN alike, a control that edits under another number
    // cannot use P() and needs a full Row, as 5000 and 5001 do.
    return Row{n, caption, longName, group, min, max, kind, display, x, y, w, h, n, n, false, false};
}

// A panel function: no long name, no group; index and NRPN are its number.
constexpr Row F(int n, const char *caption, int min, int max, int kind, int display, int x, int y, int w,
                int h, bool swLab = false)
{
    // The empty long name and group 0 are fixed here, which is why master volume 2000, with a long
    // name and a flag of its own, is written as a full Row. Only 2022 and 2023 set swLab.
    return Row{n, caption, "", 0, min, max, kind, display, x, y, w, h, n, n, false, swLab};
}

// clang-format off
constexpr Row Master[] = {
    P(73, "VOL/BALANCE", "PROGRAM VOLUME", 1, 0, 127, Knob, 0, 166, 64, 116, 122),
    // Both layers' knobs set the one master volume of the instrument.
    Row{2000, "MASTER VOL", "MASTER VOLUME", 0, 0, 127, Knob, 0, 16, 64, 116, 122, 2000, 2000, true, false},
    F(2001, "TUNE", 0, 1, PushSwitch, 12, 46, 218, 54, 54),
    F(2002, "HOLD", 0, 1, PushSwitch, 12, 122, 218, 54, 54),
    F(2003, "CHORD", 0, 1, PushSwitch, 12, 198, 218, 54, 54),
    F(2004, "MASTER TUNE", 0, 127, Knob, 0, 90, 336, 116, 122),
};

// A left and a right half, each 27 wide, stand edge to edge and fill the 54 of one switch: 46 + 27
// = 73 for 68 and 69, 122 + 27 = 149 for 70 and 71. Move both halves together. The rows belong to
// several groups, so a group cannot be worked out from the section.
constexpr Row Control[] = {
    P(26, "VINTAGE", "VINTAGE", 11, 0, 127, Knob, 0, 16, 64, 116, 122),
    P(14, "PORTAMENTO", "PORTAMENTO RATE", 12, 0, 127, Knob, 0, 166, 64, 116, 122),
    P(68, "VELO", "ENV FILTER VELOCITY", 6, 0, 1, PairLeft, 820, 46, 218, 27, 54),
    P(69, "VELO", "ENV VOLUME VELOCITY", 7, 0, 1, PairRight, 821, 73, 218, 27, 54),
    P(70, "TOUCH", "PRESSURE FILTER", 14, 0, 1, PairLeft, 830, 122, 218, 27, 54),
    P(71, "PRESSURE LFO", "PRESSURE LFO", 14, 0, 1, PairRight, 831, 149, 218, 27, 54),
    P(74, "UNISON", "UNISON OFF/ON", 13, 0, 1, PushSwitch, 12, 198, 218, 0, 0),
    P(3, "OSC 2 DETUNE", "OSC 2 DETUNE", 4, 0, 63, Knob, 0, 91, 336, 116, 122),
};

// Three columns, each led by a knob; what stands below starts 30 further right: 22 to 52, 182 to
// 212, 342 to 372. The destination switches step down by 112, at 218, 330 and 442.
constexpr Row Modulation[] = {
    P(29, "RATE", "LFO 1 RATE", 9, 0, 127, Knob, 0, 22, 64, 116, 122),
    P(31, "DEPTH 1", "LFO 1 DEPTH 1", 9, 0, 127, Knob, 0, 182, 64, 116, 122),
    P(32, "DEPTH 2", "LFO 1 DEPTH 2", 9, 0, 127, Knob, 0, 342, 64, 116, 122),
    P(30, "SINE", "LFO 1 SHAPE", 9, 0, 7, LfoShape, 0, 52, 218, 54, 310),
    P(33, "OSC 1", "LFO 1 DEST  OSC 1", 9, 0, 1, PushSwitch, 12, 212, 218, 54, 54),
    P(34, "OSC 2", "LFO 1 DEST  OSC 2", 9, 0, 1, PushSwitch, 12, 212, 330, 54, 54),
    P(35, "FILTER", "LFO 1 DEST  FILTER", 9, 0, 1, PushSwitch, 12, 212, 442, 54, 54),
    P(36, "PWM 1", "LFO 1 DEST  PW 1", 9, 0, 1, PushSwitch, 12, 372, 218, 54, 54),
    P(37, "PWM 2", "LFO 1 DEST  PW 2", 9, 0, 1, PushSwitch, 12, 372, 330, 54, 54),
    P(38, "VOLUME", "LFO 1 DEST VOLUME", 9, 0, 1, PushSwitch, 12, 372, 442, 54, 54),
};

// Parameters 9 and 12 come from groups 2 and 5 but form one drawn pair, 198 + 27 = 225. Parameter
// 7 has a second knob, 5000 in section 12; keep both ranges alike, since ParamAccess lets the byte
// hold the wider of the two.
constexpr Row Oscillators[] = {
    P(1, "FREQUENCY", "OSC 1 FREQENCY", 3, 0, 63, Knob, 0, 36, 64, 116, 122),
    P(2, "FREQUENCY", "OSC 2 FREQUENCY", 4, 0, 63, Knob, 0, 392, 64, 116, 122),
    P(7, "PULSE", "OSC 1 PULSE WIDTH", 3, 0, 127, Knob, 0, 214, 64, 116, 122),
    P(5, "WAVEFORM", "OSC 1 WAVEFORM", 3, 0, 6, FourWay, 0, 28, 218, 138, 54),
    P(9, "MOD", "OSC X MOD", 2, 0, 1, PairLeft, 840, 198, 218, 27, 54),
    P(12, "MOD", "FILTER ENV MOD", 5, 0, 1, PairRight, 850, 225, 218, 27, 54),
    P(13, "SYNC", "OSC 1 SYNC", 3, 0, 1, PushSwitch, 12, 292, 218, 54, 54),
    P(6, "WAVEFORM", "OSC 2 WAVEFORM", 4, 0, 6, FourWay, 0, 386, 218, 138, 54),
};

// Do not take 127 as the common top: the frequency runs to 175, more than one 7-bit MIDI data byte
// can hold. The type switch stops at 5 while its mirror 5001 goes to 6; ParamAccess::byteMax(24)
// takes the larger, so a stored 6 is not cut to 5 by limit().
constexpr Row Filter[] = {
    P(22, "FREQUENCY", "FILTER FREQUENCY", 5, 0, 175, Knob, 0, 36, 64, 116, 122),
    P(23, "RESONANCE", "FILTER RESONANCE", 5, 0, 127, Knob, 0, 214, 64, 116, 122),
    P(59, "MODULATION", "FILTER MODULATION", 5, 0, 127, Knob, 0, 392, 64, 116, 122),
    P(24, "TYPE", "FILTER TYPE", 5, 0, 5, SteppingSwitch, 0, 30, 218, 54, 54),
    P(19, "OSC 1", "OSC 1 FILTER", 1, 0, 1, PushSwitch, 0, 138, 218, 54, 54),
    P(20, "OSC 2", "OSC 2 FILTER", 1, 0, 1, PushSwitch, 12, 246, 218, 54, 54),
    P(21, "NOISE", "NOISE LEVEL", 1, 0, 1, PushSwitch, 0, 354, 218, 54, 54),
    P(25, "KBD", "FILTER KEYBOARD", 5, 0, 1, PushSwitch, 12, 462, 218, 54, 54),
};

// Filter and volume envelope alternate: the even number is the filter's, the next odd one the
// volume's, drawn 130 lower (60 at 64, 61 at 194). Times run to 255, but the sustain levels only
// to 127.
constexpr Row Envelopes[] = {
    P(60, "ATTACK", "FILTER ENV ATTACK", 6, 0, 255, Knob, 0, 10, 64, 116, 122),
    P(61, "ATTACK", "VOLUME ENV ATTACK", 7, 0, 255, Knob, 0, 10, 194, 116, 122),
    P(62, "DECAY", "FILTER ENV DECAY", 6, 0, 255, Knob, 0, 144, 64, 116, 122),
    P(63, "DECAY", "VOLUME ENV DECAY", 7, 0, 255, Knob, 0, 144, 194, 116, 122),
    P(64, "SUSTAIN", "FILTER ENV SUSTAIN", 6, 0, 127, Knob, 0, 278, 64, 116, 122),
    P(65, "SUSTAIN", "VOLUME ENV SUSTAIN", 7, 0, 127, Knob, 0, 278, 194, 116, 122),
    P(66, "RELEASE", "FILTER ENV RELEASE", 6, 0, 255, Knob, 0, 412, 64, 116, 122),
    P(67, "RELEASE", "VOLUME ENV RELEASE", 7, 0, 255, Knob, 0, 412, 194, 116, 122),
};

// The edit mode and the edit layer: one pair of controls for both layer panels.
constexpr Row Keyboard[] = {
    F(2010, "SPLIT", 0, 2, DoubleSwitch, 12, 28, 58, 138, 54),
    F(2012, "LOWER", 0, 2, DoubleSwitch, 12, 180, 58, 138, 54),
};

// The numbered buttons follow a rule: button k, counted from 0, has number 2030 + k and stands at
// 818 + 76 * k, so the last is 2037 at 1350. Bank and group are push switches with more than two
// values, six and sixteen, so the kind does not tell the range.
constexpr Row Programmer[] = {
    F(2020, "MANUAL", 0, 1, PushSwitch, 12, 28, 58, 54, 54),
    F(2021, "PAGE 2", 0, 1, PushSwitch, 12, 118, 58, 54, 54),
    F(2022, "BANK", 0, 5, PushSwitch, 4261, 208, 58, 54, 54, true),
    F(2023, "GROUP", 0, 15, PushSwitch, 4262, 728, 58, 54, 54, true),
    F(2030, "1", 0, 1, PushSwitch, 12, 818, 58, 54, 54),
    F(2031, "2", 0, 1, PushSwitch, 12, 894, 58, 54, 54),
    F(2032, "3", 0, 1, PushSwitch, 12, 970, 58, 54, 54),
    F(2033, "4", 0, 1, PushSwitch, 12, 1046, 58, 54, 54),
    F(2034, "5", 0, 1, PushSwitch, 12, 1122, 58, 54, 54),
    F(2035, "6", 0, 1, PushSwitch, 12, 1198, 58, 54, 54),
    F(2036, "7", 0, 1, PushSwitch, 12, 1274, 58, 54, 54),
    F(2037, "8", 0, 1, PushSwitch, 12, 1350, 58, 54, 54),
    F(2040, "GLOBAL", 0, 1, PushSwitch, 12, 1440, 58, 54, 54),
    F(2041, "WRITE", 0, 1, PushSwitch, 12, 1530, 58, 54, 54),
};

// Rows follow the drawn layout, not the numbers. The five note boxes are 56 apart, from 87 at 340
// to 91 at 564, and form group 17, while the other controls are in group 16. Hold has three values
// and down/up four, though both are double switches.
constexpr Row Arp[] = {
    P(80, "ARP ON", "ARP ON", 16, 0, 1, PushSwitch, 12, 30, 84, 54, 54),
    P(84, "LOWER", "ARP LOWER", 16, 0, 1, PushSwitch, 12, 144, 84, 54, 54),
    P(85, "UPPER", "ARP UPPER", 16, 0, 1, PushSwitch, 12, 258, 84, 54, 54),
    P(82, "HOLD", "ARP HOLD", 16, 0, 2, DoubleSwitch, 0, 30, 216, 138, 54),
    P(83, "DOWN/UP", "ARP DOWN/UP", 16, 0, 3, DoubleSwitch, 0, 180, 216, 138, 54),
    P(81, "SPEED", "ARP SPEED", 16, 0, 127, Knob, 0, 350, 64, 116, 122),
    P(86, "INTERVAL", "ARP INTERVAL NUM", 16, 0, 5, Knob, 0, 480, 64, 116, 122),
    P(87, "1", "ARP NOTE 1", 17, 0, 127, ValueBox, 0, 340, 196, 40, 34),
    P(88, "2", "ARP NOTE 2", 17, 0, 127, ValueBox, 0, 396, 196, 40, 34),
    P(89, "3", "ARP NOTE 3", 17, 0, 127, ValueBox, 0, 452, 196, 40, 34),
    P(90, "4", "ARP NOTE 4", 17, 0, 127, ValueBox, 0, 508, 196, 40, 34),
    P(91, "5", "ARP NOTE 5", 17, 0, 127, ValueBox, 0, 564, 196, 40, 34),
};

// The mode has 68 values, 0 to 67. Parameter 131 lies above 127, so as an NRPN its number needs
// both 7-bit halves: 1 * 128 + 3.
constexpr Row Portamento[] = {
    P(15, "MODE", "PORTAMENTO MODE", 12, 0, 67, ValueBox, 501, 30, 64, 156, 34),
    P(16, "MATCH", "PORTAMENTO MATCH", 12, 0, 1, PushSwitch, 12, 230, 84, 54, 54),
    P(17, "QUANTIZE", "PORTAMENTO QUANTIZE", 12, 0, 1, PushSwitch, 12, 308, 84, 54, 54),
    P(18, "LEGATTO", "PORTAMENTO LEGATTO", 12, 0, 1, PushSwitch, 12, 386, 84, 54, 54),
    P(131, "DESTINATION", "PORTAMENTO DESTINATION", 12, 0, 2, ValueBox, 551, 30, 196, 156, 34),
};

// The second modulation repeats the first with numbers 5 higher and places 244 lower: delay 42 at
// 64 becomes 47 at 308, and invert 46 at 216 becomes 51 at 460. Change the two sets together.
// Captions repeat, as INVERT does here and OSC 1 does across sections, so only the number
// identifies a control.
constexpr Row Lfo[] = {
    P(54, "LFO 2 RATE", "LFO 2 RATE", 10, 0, 127, Knob, 0, 30, 64, 116, 122),
    P(78, "LOWER", "LFO 2 LOWER", 10, 0, 1, PushSwitch, 12, 180, 84, 54, 54),
    P(79, "UPPER", "LFO 2 UPPER", 10, 0, 1, PushSwitch, 12, 260, 84, 54, 54),
    P(58, "LFO 2 DEPTH", "LFO 2 DEPTH", 10, 0, 127, Knob, 0, 350, 64, 116, 122),
    P(52, "SPEED", "MOD 2 ENV TO LFO SPEED", 8, 0, 1, PushSwitch, 12, 490, 84, 54, 54),
    P(27, "LFO TYPE", "LFO TYPE", 8, 0, 1, ValueBox, 29, 30, 196, 116, 34),
    P(28, "LFO S/H", "LFO SAMPLE HOLD", 8, 0, 1, ValueBox, 401, 190, 196, 116, 34),
    P(53, "SHIFT VOICES", "LFO SHIFT VOICE 5-8", 8, 0, 2, ValueBox, 402, 350, 196, 116, 34),
    P(55, "LFO 2 WAVE", "VIBRATO LFO WAVE", 8, 0, 5, ValueBox, 403, 30, 308, 116, 34),
    P(72, "BEND AMT", "LFO 2 BEND LEVER AMOUNT", 10, 0, 127, Knob, 0, 190, 308, 116, 122),
    P(40, "TRIGGER POINT", "LFO 1 TRIGGER POINT", 9, 0, 127, Knob, 0, 350, 308, 116, 122),
    P(42, "MOD 1 DELAY", "LFO 1 MOD 1 DELAY TIME", 9, 0, 127, Knob, 0, 570, 64, 116, 122),
    P(43, "MOD 1 ATTACK", "LFO 1 MOD 1 ATTACK TIME", 9, 0, 127, Knob, 0, 730, 64, 116, 122),
    P(44, "MOD 1 ENV", "LFO 1 MOD 1 ENVELOPE TYPE", 9, 0, 1, ValueBox, 404, 570, 196, 116, 34),
    P(45, "MOD 1 Q", "LFO 1 MOD 1 QUANTIZE", 9, 0, 1, PushSwitch, 12, 730, 216, 54, 54),
    P(46, "INVERT", "LFO 1 OSC 1 MOD 1 INVERT", 9, 0, 1, PushSwitch, 12, 808, 216, 54, 54),
    P(47, "MOD 2 DELAY", "LFO 1 MOD 2 DELAY TIME", 9, 0, 127, Knob, 0, 570, 308, 116, 122),
    P(48, "MOD 2 ATTACK", "LFO 1 MOD 2 ATTACK TIME", 9, 0, 127, Knob, 0, 730, 308, 116, 122),
    P(49, "MOD 2 ENV", "LFO 1 MOD 2 ENVELOPE TYPE", 9, 0, 1, ValueBox, 404, 570, 440, 116, 34),
    P(50, "MOD 2 Q", "LFO 1 MOD 2 QUANTIZE", 9, 0, 1, PushSwitch, 12, 730, 460, 54, 54),
    P(51, "INVERT", "LFO 1 OSC 1 MOD 2 INVERT", 9, 0, 1, PushSwitch, 12, 808, 460, 54, 54),
    P(56, "OSC 1", "LFO 2 DEST  OSC 1", 10, 0, 1, PushSwitch, 12, 30, 460, 54, 54),
    P(57, "OSC 2", "LFO 2 DEST  OSC 2", 10, 0, 1, PushSwitch, 12, 108, 460, 54, 54),
    P(92, "OSC 2 ONLY", "LFO 2  BEND OSC 2 ONLY", 10, 0, 1, PushSwitch, 12, 186, 460, 54, 54),
    P(128, "AMOUNT", "LFO 2 BEND AMOUNT", 10, 0, 1, PushSwitch, 12, 264, 460, 54, 54),
    P(39, "TRIGGER", "LFO 1 KEYBOARD TRIGGER", 9, 0, 1, PushSwitch, 12, 342, 460, 54, 54),
    P(41, "K-TRACK", "LFO 1 KEYBOARD TRACK", 9, 0, 1, PushSwitch, 12, 420, 460, 54, 54),
};

// The two mirrors differ: 5000 carries index 7 and NRPN 7, while 5001 keeps its own index and
// borrows only NRPN 24. Both pairs are also written into ParamAccess::mirrorOf() and
// mirroredParameter(), so renumbering a row here alone would cut the link.
constexpr Row Oscillators2[] = {
    P(97, "OSC 1 LEVEL", "OSC 1 LEVEL", 1, 0, 127, Knob, 0, 30, 64, 116, 122),
    P(98, "OSC 2 LEVEL", "OSC 2 LEVEL", 1, 0, 127, Knob, 0, 190, 64, 116, 122),
    P(99, "NOISE LEVEL", "NOISE ON LEVEL", 1, 0, 127, Knob, 0, 350, 64, 116, 122),
    P(4, "SLOP", "VOICE DETUNE RANGE", 2, 0, 127, Knob, 0, 510, 64, 116, 122),
    P(123, "FILTER KBD", "FILTER KEYBOARD TRACK LEVEL", 5, 0, 127, Knob, 0, 670, 64, 116, 122),
    P(10, "SQ MODE", "OSC SQUARE MODE", 2, 0, 1, ValueBox, 29, 30, 196, 116, 34),
    P(96, "ENV TYPE", "ENVELOPE TYPE", 6, 0, 1, ValueBox, 29, 190, 196, 116, 34),
    P(100, "PAN MODE", "PAN MODE", 1, 0, 4, ValueBox, 380, 350, 196, 116, 34),
    P(101, "PAN WIDTH", "PAN WIDTH", 1, 0, 2, ValueBox, 381, 510, 196, 116, 34),
    // A second knob for the pulse width of oscillator 1: it edits parameter 7 itself.
    Row{5000, "PULSE WIDTH 1", "OSC 1 PULSE WIDTH", 3, 0, 127, Knob, 0, 30, 308, 116, 122, 7, 7, false, false},
    P(8, "PULSE WIDTH 2", "OSC 2 PULSE WIDTH", 4, 0, 127, Knob, 0, 190, 308, 116, 122),
    P(11, "OSC 2 TRI XMOD", "OSC 2  XMOD AMOUNT", 4, 0, 127, Knob, 0, 350, 308, 116, 122),
    P(93, "PEDAL RELEASE", "PEDAL RELEASE TIME", 14, 0, 127, Knob, 0, 510, 308, 116, 122),
    // The filter type as a menu of all seven types; the choice is sent as parameter 24.
    Row{5001, "FILTER TYPE", "FILTER TYPE", 5, 0, 6, ValueBox, 410, 30, 440, 272, 34, 5001, 24, false, false},
};

// Bytes 124 to 127 are shown on no panel, but they get entries so that their
// NRPN numbers are routed and the bytes take part in display and copying.
constexpr Row EditorBytes[] = {
    P(125, "EDIT LAYER B", "EDIT LAYER B", 99, 0, 1, PushSwitch, 12, 170, 400, 54, 54),
    P(124, "EDITOR BYTE", "EDITOR BYTE", 99, 0, 127, Hidden, 0, 30, 520, 10, 10),
    P(126, "UNUSED", "UNUSED", 99, 0, 1, ValueBox, 0, 30, 520, 116, 34),
    P(127, "UNUSED", "UNUSED", 99, 0, 1, ValueBox, 0, 30, 520, 116, 34),
};

// Both boxes share group 13 with switch 74, which is drawn in section 2. The voices take eight
// values, 0 to 7, and the mode six.
constexpr Row Unison[] = {
    P(75, "VOICES", "UNISON VOICE COUNT", 13, 0, 7, ValueBox, 191, 60, 32, 156, 34),
    P(76, " MODE", "UNISON KEY MODE", 13, 0, 5, ValueBox, 20, 248, 32, 156, 34),
};

// Numbers 129 to 135 continue past the bytes 124 to 127 of section 99, with 128 and 131 placed in
// sections 11 and 10. No table has a row for 102 to 121.
constexpr Row Performance[] = {
    P(94, "CHORD LIMIT", "CHORD KEY LIMIT", 15, 0, 127, Knob, 0, 30, 64, 116, 122),
    P(95, "CHORD MODE", "CHORD HOLD MODE", 15, 0, 1, ValueBox, 426, 190, 64, 116, 34),
    P(77, "BOX MODE", "BOX MODE", 14, 0, 1, ValueBox, 4261, 30, 196, 116, 34),
    P(122, "TRANSPOSE", "TRANSPOSE UP/DOWN", 14, 0, 2, ValueBox, 0, 190, 196, 116, 34),
    P(129, "VELOCITY AMT", "VELOCITY AMOUNT", 14, 0, 127, Knob, 0, 30, 328, 116, 122),
    P(130, "AFTERTOUCH AMT", "AFTERTOUCH AMOUNT", 14, 0, 127, Knob, 0, 190, 328, 116, 122),
    P(134, "MIDI#74 TO FILTER", "MIDI#74 TO FILTER", 14, 0, 127, Knob, 0, 352, 64, 116, 122),
    P(133, "MIDI#74 TO OSC2", "MIDI#74 TO OSC2", 14, 0, 127, Knob, 0, 512, 64, 116, 122),
    P(132, "AFTERT TO VOL", "AFTERTOUCH TO VOLUME", 14, 0, 127, Knob, 0, 352, 196, 116, 122),
    P(135, "LFO VOL DEST", "LFO VOLUME DESTINATION", 14, 0, 2, ValueBox, 1350, 344, 328, 128, 34),
};
// The same ten numbers as the rows of Performance, with the last four reversed: the rows end 134,
// 133, 132, 135, this list 135, 132, 133, 134. A row added or removed there has to be matched
// here.
constexpr int PerformanceScaleOrder[] = {94, 95, 77, 122, 129, 130, 135, 132, 133, 134};

// Find a section by its number, not by its position: sections 1 to 12 stand at position number -
// 1, but 99 comes before 13, so 13 and 14 stand at positions 13 and 14. Number 99 lies outside the
// 1 to 14 that ParamAccess::onPanel() accepts. Only Keyboard has false as its third value, being
// one pair of controls for both layers, and only Performance brings an order list.
constexpr Section Sections[] = {
    {1, Master, true, {}},
    {2, Control, true, {}},
    {3, Modulation, true, {}},
    {4, Oscillators, true, {}},
    {5, Filter, true, {}},
    {6, Envelopes, true, {}},
    {7, Keyboard, false, {}},
    {8, Programmer, true, {}},
    {9, Arp, true, {}},
    {10, Portamento, true, {}},
    {11, Lfo, true, {}},
    {12, Oscillators2, true, {}},
    {99, EditorBytes, true, {}},
    {13, Unison, true, {}},
    {14, Performance, true, PerformanceScaleOrder},
};
// clang-format on

} // namespace

std::span<const Section> sections()
{
    // The span points at the constant table itself, which lives as long as the program, so callers
    // may keep it without copying.
    return Sections;
}

} // namespace ParamDefs
