#pragma once
// The castle: hit points from its grade, the team's equipment and the talents; defence; damage
// with a dodge chance; the star display; the heal of a hero skill; and the crossbow on top.
#include <array>
#include <optional>
#include <string>

#include "data/TableRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Collider2D;
class CrossbowController;
class GameObject;
class SpriteRenderer;
class TextMesh;
class UIGamePlayController;

class CastleController : public Behaviour {
public:
    std::optional<TownGrade> InfoCastle;
    float healthMaxHouse = 0;
    float currentHealthHouse = 0;
    int star = 0;
    bool isExplode = false;
    /// Defence: each landed hit is reduced by the enemies' own armour rule.
    int def = 0;
    Ref<GameObject> crossbow;
    std::optional<SkillBasics> skillbasic;

    // ---- Scene references.
    Ref<SpriteRenderer> clipHealthHouse;
    std::array<Ref<SpriteRenderer>, 3> spriteStars;
    Ref<TextMesh> textMeshlevelCastle;
    /// Template of the floating heal number.
    std::string textMeshHPAdd = "Text/HPAdd";
    Ref<UIGamePlayController> _UIGamePlay;
    Ref<Collider2D> collider;

    void get_hit(int damage);
    int checkStar();
    void SetStar();
    void BuffHPCastle();
    void BuffHP(float HP);
    void SetAttackSpeedAgain();
    void SetAttackAgain();
    /// Totem 4: defence + totem 4 %.
    void SetArmorAgain();
    /// Totem 5: the crossbow's crit chance and armour penetration + totem 5.
    void SetCritAgain();

    CrossbowController* Crossbow() const;

protected:
    void Start() override;

private:
    void SetInfoCastle();
    void InstanceCrossBow();
    void SetClip(float x);
};
