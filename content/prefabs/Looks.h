#pragma once
// The shapes of the prefab kinds, built from primitives. Each draws its kind standing on its
// object's origin, facing +z, at the size of the kind's colliders.

#include "game/core/ResourceType.h"
#include "platform/base/Math.h"

class MeshBuilder;

namespace Looks {

void Hero(MeshBuilder& b);
void Arms(MeshBuilder& b, int level);        // melee weapons 1 to 5, held in the hand, pointing up and forward
void Gun(MeshBuilder& b, int level);         // guns 1 to 3, muzzle along +z
void Bystander(MeshBuilder& b);
void Police(MeshBuilder& b);
void Boss(MeshBuilder& b);
void Node(MeshBuilder& b, ResourceType type);
void Wreck(MeshBuilder& b, ResourceType type);
void Fence(MeshBuilder& b);
void Door(MeshBuilder& b);
void Wall(MeshBuilder& b);
void Obstacle(MeshBuilder& b);
void Piece(MeshBuilder& b);                  // one flying resource piece, white: the renderer's colour tints it
void Ground(MeshBuilder& b);
void Tree(MeshBuilder& b);
void Ship(MeshBuilder& b);                   // the crashed ship of the story
void Station(MeshBuilder& b, const Color& accent);  // a weapon station's plinth and sign posts
void FinalStation(MeshBuilder& b);           // the goal: a beacon tower on a wide plinth
void FinalStationDone(MeshBuilder& b);       // the beacon once lit

}  // namespace Looks
