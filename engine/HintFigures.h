// The figures the hints towards 200 and 500 PV state and reckon with: the personal units and
// gift bonuses the rules give at exactly those volumes. Each is written once, here: the built-in
// hint texts spell them out through the preprocessor, and the report multiplies by them.
#pragma once

#define BRIMORA_HINT200_UNITS 60
#define BRIMORA_HINT200_GIFTS 40
#define BRIMORA_HINT500_UNITS 180
#define BRIMORA_HINT500_GIFTS 200

#define BRIMORA_SPELLED(figure) BRIMORA_SPELLED_AS_IS(figure)
#define BRIMORA_SPELLED_AS_IS(figure) #figure
