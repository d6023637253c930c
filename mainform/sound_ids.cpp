// The game names its sounds by resource number; these checks tie those numbers to the
// resource script's, so a renumbered sound cannot go silent unnoticed.
#include "game/display.h"
#include "res/resource_ids.h"

static_assert(SoundKey == kSoundKey, "the key sound is resource RES_SOUND_KEY");
static_assert(SoundDoor == kSoundDoor, "the door sound is resource RES_SOUND_DOOR");
static_assert(SoundCaught == kSoundCaught, "the caught sound is resource RES_SOUND_CAUGHT");
