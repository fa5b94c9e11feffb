#pragma once

#include "support/fixture.h"
#include "world/food.h"

// Playing the mini-games by touch alone, going by what is on the screen.
namespace kettle::test {

// Follows the water from the tap and turns each piece to lead it on; answers how many taps that took.
int joinPipes(Fixture& game);
// Until "next" shows, like the following.
void winPipes(Fixture& game);
// Moves the basket under the lowest fruit, for one step. The finger must be on the basket.
void chaseFruit(Fixture& game);
void winFruitGarden(Fixture& game);
// Sweeps the hose over the rows until every bed is ripe.
void waterBeds(Fixture& game);
// What has risen out of its bed: a part of its picture's name.
std::vector<Seen> risen(const Fixture& game, std::string_view name);
void harvest(Fixture& game);

void winMiniGame(Fixture& game, Food food);

}  // namespace kettle::test
