/*
 * Checks when the video player counts as playing: Play on an existing file takes effect on a later
 * frame and raises `prepared` once, and Stop ends both states. A missing file, or a Stop before
 * that frame, means it never gets prepared.
 */
#include "services/PublisherSdkVideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/GameObject.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class PublisherSdkVideoPlayerTest : public test::EngineTest {
 protected:
  PublisherSdkVideoPlayer* NewPlayer() {
    auto* player = GameObject::Create("Video")->AddComponent<PublisherSdkVideoPlayer>();
    // Players made by one test share this counter, so a single zero shows that none of them was
    // prepared.
    player->prepared.Subscribe([this] { ++prepared_; });
    return player;
  }
  std::filesystem::path Creative() {
    const auto file = DataFolder() / "creative";
    std::ofstream(file) << "creative";
    return file;
  }
  int prepared_ = 0;
};

TEST_F(PublisherSdkVideoPlayerTest, PlaysAnExistingFileOnALaterFrame) {
  PublisherSdkVideoPlayer* player = NewPlayer();
  player->Play(Creative());
  EXPECT_FALSE(player->IsPlaying());
  StepFrames(1);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(prepared_, 1);
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->IsPrepared());
}

TEST_F(PublisherSdkVideoPlayerTest, NeverPreparesAMissingFileOrAStoppedPlayer) {
  PublisherSdkVideoPlayer* missing = NewPlayer();
  missing->Play(DataFolder() / "none");
  PublisherSdkVideoPlayer* stopped = NewPlayer();
  stopped->Play(Creative());
  // The file exists, so only this Stop, in the same frame as Play, keeps the player from being
  // prepared.
  stopped->Stop();
  StepFrames(3);
  EXPECT_FALSE(missing->IsPlaying());
  EXPECT_FALSE(stopped->IsPlaying());
  EXPECT_EQ(prepared_, 0);
}

}  // namespace
}  // namespace eng
