#include "PlayerData.h"
