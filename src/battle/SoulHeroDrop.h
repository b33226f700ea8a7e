#pragma once
// A hero soul stone dropped in battle (credited to a random unlocked hero as soon as it
// appears), or, with a non-zero typeItemDrop, a hero's stones on a result panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SpriteRenderer;
class TextMesh;

class SoulHeroDrop : public Behaviour {
public:
    /// 0 for a battle drop.
    int typeItemDrop = 0;
    std::vector<int> listTam;
    Ref<SpriteRenderer> spriteItem;
    Ref<TextMesh> textMeshNumber;

    void SetData();
    /// Shows hero `type`'s head with "x" and `number`.
    void SetShow(int type, int number);

protected:
    void Start() override;
};
