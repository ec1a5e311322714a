#pragma once

#include "ui/ExactPlacement.h"

namespace ExactFrame = ExactPlacement;
