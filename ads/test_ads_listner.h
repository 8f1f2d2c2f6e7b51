#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// The developer panel's buttons: each drives one operation of the ad manager.
class TestAdsListner : public Component {
public:
    static void describe(Type<TestAdsListner>& t);

    void Init();
    void Admob_Destroy_Banner();
    void Admob_LoadnShow_Banner();
    void Admob_Load_IAD();
    void Admob_Show_IAD();
    void Admob_Load_RAD();
    void Admob_Show_RAD();
    void Admob_Load_RIAD();
    void Admob_Show_RIAD();
    void Admob_Load_OAD();
    void Admob_Show_OAD();
};

}  // namespace tamsolo
