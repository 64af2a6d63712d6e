#include "PlayerData.h"

