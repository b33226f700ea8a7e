#pragma once
// A floating number (damage, gold, diamonds, MP, heal): shows its number, rises and goes.
// Numbers that start at nearly the same place within a short time (several hits on one enemy)
// start a step higher each, so they stay readable instead of piling up.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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

    /// Two numbers share a start when they begin this close (world units) ...
    static constexpr float kSameSpot = 0.35f;
    /// ... within this many game seconds.
    static constexpr float kSameMoment = 0.3f;
    /// A number sharing a start with earlier ones begins at least this much above the highest.
    static constexpr float kStaggerStep = 0.25f;

    /// Removes the number (end of its rise).
    void CompleteWay();

protected:
    void Start() override;

private:
    Vec3 origin_{};  // where it was asked to start
    Vec3 start_{};   // where it started
    float startedAt_ = -1;
    // The numbers started within the last moment, oldest first, for the stagger.
    static inline std::deque<Ref<TextMeshController>> recent_;
};
