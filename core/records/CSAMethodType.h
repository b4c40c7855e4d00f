#pragma once

// The control-system assessment methods ("Required Control System"). The code is stored per analysis
// and per control system, and is the type of the method's built-in safety risk scoring system. Codes
// come from files, so they are kept as plain ints and any value may be met.
namespace CSAMethodType {
constexpr int CATEGORIES = 0; // "ISO 13849-1 EN 954 (1999)"
constexpr int PERFORMANCE_LEVELS = 1; // "ISO 13849-1 (2015)"
constexpr int CONTROL_RELIABILITY = 2; // "ANSI RIA R15.06-1999"
constexpr int WITHDRAWN_R15306_DRAFT = 3; // converted to 0 on load
constexpr int WITHDRAWN = 4; // its factors are dropped on load
constexpr int VOSSLINE = 5; // "VSL"
constexpr int ROBOTIC_SYSTEMS = 6; // "ANSI RIA R15.306-2015"
constexpr int SAFETY_INTEGRITY_LEVELS = 7; // "IEC 62061": factor 3 probability class, factor 4 avoidance class
} // namespace CSAMethodType
