// Per-frame cost of running float tweens against a plain loop that eases and lerps the same
// values from an array, heap allocations per frame once running, and the cost of making tweens.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "tween/Easing.h"
#include "tween/Tweens.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

// Every heap allocation of the program passes here, so a frame's allocations can be counted. The
// replacements stay out of line: inlined, GCC would see free() meet a pointer from operator new.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto alignment = static_cast<std::size_t>(align);
  // aligned_alloc wants a whole number of alignments.
  const std::size_t rounded =
      (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  return operator new(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What a hand-written loop keeps per value: the same endless back-and-forth the tweens do.
struct PlainTween {
  float from;
  float to;
  float duration;
  float elapsed;
  eng::Ease ease;
  bool backwards;
};

void PlainStep(std::vector<PlainTween>& plain, std::vector<float>& values, float seconds) {
  for (size_t i = 0; i < plain.size(); ++i) {
    PlainTween& p = plain[i];
    p.elapsed += seconds;
    if (p.elapsed >= p.duration) {
      p.elapsed -= p.duration;
      p.backwards = !p.backwards;
    }
    float t = p.elapsed / p.duration;
    if (p.backwards) t = 1.0f - t;
    values[i] = p.from + (p.to - p.from) * eng::Easing::Evaluate(p.ease, t);
  }
}

// Durations spread over 0.5..2.5 s, so loop ends fall on different frames.
float DurationOf(size_t i) {
  return 0.5f + static_cast<float>(i % 97) * (2.0f / 96.0f);
}

void BM_FloatTweensAgainstPlainLoop(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  eng::Tweens::Reset();
  std::vector<float> tweened(count, 0.0f);
  std::vector<float> plainValues(count, 0.0f);
  std::vector<PlainTween> plain(count);
  for (size_t i = 0; i < count; ++i) {
    const float to = static_cast<float>(i % 10);
    eng::Tweens::To(&tweened[i], to, DurationOf(i)).SetLoops(-1, eng::LoopType::Yoyo);
    plain[i] = {0.0f, to, DurationOf(i), 0.0f, eng::kDefaultEase, false};
  }
  // Past the first frame every tween has started; the rest is the steady state.
  for (int frame = 0; frame < 3; ++frame) {
    eng::Tweens::Advance(kFrame, kFrame);
    PlainStep(plain, plainValues, kFrame);
  }

  using Clock = std::chrono::steady_clock;
  double tweenSeconds = 0.0;
  double plainSeconds = 0.0;
  uint64_t frameAllocations = 0;
  for (auto _ : state) {
    const uint64_t allocationsBefore = allocations.load(std::memory_order_relaxed);
    const auto t0 = Clock::now();
    eng::Tweens::Advance(kFrame, kFrame);
    const auto t1 = Clock::now();
    frameAllocations += allocations.load(std::memory_order_relaxed) - allocationsBefore;
    PlainStep(plain, plainValues, kFrame);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(tweened.data());
    benchmark::DoNotOptimize(plainValues.data());
    benchmark::ClobberMemory();
    const double tween = std::chrono::duration<double>(t1 - t0).count();
    tweenSeconds += tween;
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(tween);
  }
  const double frames = static_cast<double>(state.iterations());
  const double perTween = 1e9 / (frames * static_cast<double>(count));
  state.counters["tween_ns"] = tweenSeconds * perTween;
  state.counters["plain_ns"] = plainSeconds * perTween;
  state.counters["ratio"] = tweenSeconds / plainSeconds;
  state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / frames;
  eng::Tweens::Reset();
}
BENCHMARK(BM_FloatTweensAgainstPlainLoop)->Arg(32000)->Arg(64000)->UseManualTime();

void BM_Create64000Tweens(benchmark::State& state) {
  constexpr size_t kCount = 64000;
  std::vector<float> values(kCount, 0.0f);
  for (auto _ : state) {
    state.PauseTiming();
    eng::Tweens::Reset();
    state.ResumeTiming();
    for (size_t i = 0; i < kCount; ++i)
      eng::Tweens::To(&values[i], 1.0f, DurationOf(i)).SetLoops(-1, eng::LoopType::Yoyo);
  }
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::Tweens::Reset();
}
BENCHMARK(BM_Create64000Tweens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
