#pragma once
// The win panel: pays the coin bonus, the first-clear diamonds and the diamond bonus, shows the
// stars and the drop row, offers the video that pays the stage's coins again, and leads on to
// the next battle, a replay or the map.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class GameObject;
class TextMesh;

class SystemWinController : public Behaviour {
public:
    // ---- Set by the battle controller before the panel starts.
    int curStage = 0;
    int stars = 0;
    bool isFirst = false;

    // ---- Computed.
    int diamond = 0;
    int coinBonus = 0;
    int diamonBonus = 0;
    int percentGold = 0;
    int count = 0;
    int _size = 0;
    Tween _sizeTween;

    // ---- Scene references.
    Ref<GameObject> body;
    std::array<Ref<GameObject>, 3> StarsLight;
    Ref<GameObject> btnNext;
    Ref<GameObject> btnReplay;
    /// Between the centres of the panel's buttons (Home, Replay, Next).
    static constexpr float kButtonSpacing = 2.0f;
    Ref<GameObject> btnWatchDouble;
    Ref<GameObject> pointItem;
    Ref<TextMesh> textMeshCoin;
    Ref<TextMesh> textMeshCoinBonus;
    Ref<TextMesh> textMeshDiamond;
    Ref<TextMesh> textMeshDiamondBonus;

    int Size() const { return _size; }
    void SetSize(int value);

    void OnClickDoubleGold();
    void DoubleGold();
    void OnclickNext();
    void OnclickReplay();
    void OnclickHome();

    /// Messages of the video doubling, by device language.
    static constexpr const char* kGiftOk = "The Gift has been received successfully!";
    static constexpr const char* kGiftOkVi = "Chúc mừng bạn đã nhận quà thành công!";
    static constexpr const char* kGiftFailed = "An error occurred, please try again later.";
    static constexpr const char* kGiftFailedVi = "Đã xảy ra lỗi khi xử lý yêu cầu này. Vui lòng thử lại sau.";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CentreButtons();
    void SetTextCoinAndDiamond();
    Routine ShowStar();
    void ShowDrops();
    Routine Leave(std::string scene, int nextStage);
    bool leaving_ = false;
    int watchAdsListener_ = 0;
};
