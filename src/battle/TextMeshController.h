#pragma once
// A floating number (damage, gold, diamonds, MP, heal): shows its number, rises and goes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TextMesh;

class TextMeshController : public Behaviour {
public:
    /// 0 shows "+" and the number, 1 shows "-" and the number, other values keep the text.
    int type = 0;
    int numberTextMesh = 0;
    /// Stored with damage numbers; they look the same.
    bool isCrit = false;
    Ref<TextMesh> textMesh;

    /// Removes the number (end of its rise).
    void CompleteWay();

protected:
    void Start() override;
};
