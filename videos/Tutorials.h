#pragma once

#include <vector>

#include "videos/TutorialDriver.h"

// The steps of the help video of that id; empty for an unknown id.
std::vector<STutorialStep> TutorialSteps(unsigned videoId);
