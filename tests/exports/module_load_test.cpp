// The loader notification behind DllMain: the first notification runs the attach action,
// later ones (thread attach and detach, process detach) only store the handle again.
#include <gtest/gtest.h>

#include "exports/export_state.h"
#include "exports/module_load.h"

namespace vorlex {
namespace {

int g_attachRuns = 0;
void* g_attachHandle = nullptr;

int countingAttach(void* handle) {
  ++g_attachRuns;
  g_attachHandle = handle;
  return 0;  // a failed registration must not matter
}

class LoaderNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = g_exports.moduleHandle;
    g_exports.moduleHandle = nullptr;
    g_attachRuns = 0;
    g_attachHandle = nullptr;
  }
  void TearDown() override { g_exports.moduleHandle = saved_; }

  void* saved_ = nullptr;
  int module_ = 0;
  void* const handle_ = &module_;
};

TEST_F(LoaderNotificationTest, FirstNotificationAttachesLaterOnesOnlyStoreTheHandle) {
  EXPECT_EQ(onLoaderNotification(handle_, countingAttach), 1);
  EXPECT_EQ(g_attachRuns, 1);
  EXPECT_EQ(g_attachHandle, handle_);
  EXPECT_EQ(g_exports.moduleHandle, handle_);
  for (int later = 0; later < 3; ++later) {
    EXPECT_EQ(onLoaderNotification(handle_, countingAttach), 1);
    EXPECT_EQ(g_attachRuns, 1);
    EXPECT_EQ(g_exports.moduleHandle, handle_);
  }
}

TEST_F(LoaderNotificationTest, WithoutAnAttachActionTheHandleIsStillStored) {
  EXPECT_EQ(onLoaderNotification(handle_, nullptr), 1);
  EXPECT_EQ(g_exports.moduleHandle, handle_);
  EXPECT_EQ(onLoaderNotification(handle_, countingAttach), 1);
  EXPECT_EQ(g_attachRuns, 0);
}

}  // namespace
}  // namespace vorlex
