#pragma once
#include <memory>

#include "host/amazoninsights/NullInsightsService.h"
#include "host/apis/NullCoinsService.h"
#include "host/crosspromotion/NullCrossPromotion.h"
#include "host/extensions/NullDeviceExtensions.h"
#include "host/extensions/NullReferralService.h"
#include "host/marketing/NullMarketing.h"
#include "host/notifications/NullNotificationService.h"
#include "host/ratingprompt/NullRatingPrompt.h"
#include "host/rewards/NullGiftiz.h"
#include "host/rewards/NullGramble.h"
#include "host/rewards/NullKiip.h"
#include "host/rewards/NullLocalScreens.h"
#include "host/rewards/NullPocketChange.h"
#include "host/social/NullSocialShare.h"
#include "host/vtgamewrapper/adservices/NullAdverts.h"

namespace host {

// What the host reaches beyond itself, one slot per partner family. Every
// slot starts as that family's Null partner, so a family this build or a
// test leaves out answers as if absent; a slot is never empty. Copies share
// the partners.
struct HostPartners {
    std::shared_ptr<IAdverts> adverts = std::make_shared<NullAdverts>();
    std::shared_ptr<IRatingPrompt> ratingPrompt = std::make_shared<NullRatingPrompt>();
    std::shared_ptr<IPocketChange> pocketChange = std::make_shared<NullPocketChange>();
    std::shared_ptr<IGiftiz> giftiz = std::make_shared<NullGiftiz>();
    std::shared_ptr<IGramble> gramble = std::make_shared<NullGramble>();
    std::shared_ptr<IKiip> kiip = std::make_shared<NullKiip>();
    std::shared_ptr<ILocalScreens> localScreens = std::make_shared<NullLocalScreens>();
    std::shared_ptr<ISocialShare> socialShare = std::make_shared<NullSocialShare>();
    std::shared_ptr<ICrossPromotion> crossPromotion = std::make_shared<NullCrossPromotion>();
    std::shared_ptr<IMarketing> marketing = std::make_shared<NullMarketing>();
    std::shared_ptr<ICoinsService> coins = std::make_shared<NullCoinsService>();
    std::shared_ptr<IInsightsService> insights = std::make_shared<NullInsightsService>();
    std::shared_ptr<INotificationService> notifications =
        std::make_shared<NullNotificationService>();
    std::shared_ptr<IReferralService> referrals = std::make_shared<NullReferralService>();
    std::shared_ptr<IDeviceExtensions> deviceExtensions = std::make_shared<NullDeviceExtensions>();
};

}  // namespace host
