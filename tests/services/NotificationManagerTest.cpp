#include "services/NotificationManager.h"

#include <gtest/gtest.h>

#include "platform/LocalNotificationScheduler.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "support/EngineFixture.h"

using blendrix::FirebaseRemoteConfigMgr;
using blendrix::LocalNotificationScheduler;
using blendrix::NotificationManager;

namespace {

class NotificationManagerTest : public EngineFixture {
protected:
    void SetUp() override { NotificationManager::UseScheduler(&scheduler); }
    LocalNotificationScheduler scheduler;
};

TEST_F(NotificationManagerTest, PlanningReplacesTheWholeSchedule) {
    scheduler.Schedule("Old", "left from an earlier plan", 2);
    FirebaseRemoteConfigMgr::SetEnableLocalNoti(0);
    NotificationManager::PlanedNoti();
    EXPECT_TRUE(scheduler.Scheduled().empty()) << "switched off: cancelled, nothing planned";

    FirebaseRemoteConfigMgr::SetEnableLocalNoti(1);
    NotificationManager::PlanedNoti();
    NotificationManager::PlanedNoti();  // planning again does not pile up
    ASSERT_EQ(scheduler.Scheduled().size(), 5u);
    const int days[] = {1, 3, 7, 14, 30};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(scheduler.Scheduled()[i].title, "Blendrix");
        EXPECT_EQ(scheduler.Scheduled()[i].delayDays, days[i]);
    }
    EXPECT_EQ(scheduler.Scheduled()[0].text, "Can you set a new record today?");
    EXPECT_EQ(scheduler.Scheduled()[4].text,
              "Time rush, Time rush, More quickly Get higher, you can do it");
}

TEST_F(NotificationManagerTest, WithoutSchedulerNothingHappens) {
    NotificationManager::UseScheduler(nullptr);
    FirebaseRemoteConfigMgr::SetEnableLocalNoti(1);
    NotificationManager::PlanedNoti();
    EXPECT_TRUE(scheduler.Scheduled().empty());
}

}  // namespace
