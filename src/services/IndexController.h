#pragma once
// Tells one click handler which button of a row was pressed (shop offers, month cards, skill
// rows, team slots...): the handler reads the tapped object's index.
#include "engine/core/Component.h"

class IndexController : public Component {
public:
    IndexController() = default;
    explicit IndexController(int i) : index(i) {}
    int index = 0;
};
