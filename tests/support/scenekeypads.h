#pragma once
#include <vector>

#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingscene.h"
#include "varkel/lighting/lightingserver.h"

namespace qmtest {

// A lighting keypad of the house for the remotes' and the keypads' lights pages, laid out over
// 0..99 by 0..49, with a scene for each button; scene i gets the id 100 * keypad + i.
struct SceneButtonSpec {
    const char* name;
    int type;
    RECT position;
};

inline CLightingKeypad* AddSceneKeypad(int id, const char* name, const std::vector<SceneButtonSpec>& buttons) {
    auto* keypad = new CLightingKeypad(1, id, CQMString(name));
    keypad->SetID(id);
    keypad->SetLayoutBounds({0, 0, 99, 49});
    for (const SceneButtonSpec& b : buttons) {
        CLightingScene* scene = keypad->AddScene(b.type);
        scene->SetID(100 * id + keypad->NScenes() - 1);
        scene->Button().SetName(CQMString(b.name));
        scene->Button().SetPosition(b.position);
    }
    CLightingServer::AddKeypad(keypad, 0);
    return keypad;
}

}  // namespace qmtest
