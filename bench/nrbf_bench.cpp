// The stored collections of a full save: nine guests' grumble dictionaries of
// 35 records, the guest dictionary, three seats and 50 balloons. Google
// Benchmark times encoding and decoding here; the run ends with encode+decode
// measured side by side against Mono's BinaryFormatter on the same state.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "MonoHelper.h"
#include "SeatFixture.h"

namespace {

using namespace Vesk::SaveData;
using nrbf_mono::Collection;
namespace SC = Vesk::SaveData::StoredCollections;

// Builds the same twelve collections on each call: nine grumble dictionaries, then guests, seats
// and balloons. No randomness is involved, so separate benchmarks measure equal data.
std::vector<Collection> FullState() {
  std::vector<Collection> state;
  for (int guest = 0; guest < 9; ++guest) {
    GuchiDict grumbles;
    for (int id = 1; id <= 35; ++id) {
      // The values vary by guest and id: guest 2 with id 6 gets a count of 18, then true, then
      // false because 6 divides by 3.
      grumbles.emplace_back(id, Entity::Guchi{id * (guest + 1), id % 2 == 0, id % 3 != 0});
    }
    state.emplace_back(std::move(grumbles));
  }
  GuestDict guests;
  for (int guest = 0; guest < 9; ++guest) {
    // The flags switch on at different guests, so the records differ: guest 5 gets a count of 200,
    // then true, true, false.
    guests.emplace_back(guest, Entity::Guest{guest * 40, true, guest > 4, guest > 6});
  }
  state.emplace_back(std::move(guests));
  SeatList seats;
  for (int seat = 0; seat < 3; ++seat) {
    seats.emplace_back(nrbf_fixture::VisitInProgress(seat * 2));
  }
  state.emplace_back(std::move(seats));
  BalloonList balloons;
  for (int i = 0; i < 50; ++i) {
    // Guest and grumble ids wrap separately: i = 49 gives guest 4, grumble 15, a time of 24.5 and
    // the position 204.25, 89.
    balloons.push_back({i % 9, i % 35 + 1, i * 0.5f, 300, -200.0f + i * 8.25f, 40.0f + i});
  }
  state.emplace_back(std::move(balloons));
  return state;
}

// Keeps the order of the state: texts[i] is the encoding of state[i], which DecodeAll depends on.
std::vector<std::string> EncodeAll(const std::vector<Collection>& state) {
  std::vector<std::string> texts;
  texts.reserve(state.size());
  for (const Collection& c : state) {
    texts.push_back(std::visit([](const auto& v) { return SC::Serialize(v); }, c));
  }
  return texts;
}

// Uses the state only to learn which type each text decodes to; the decoded values are not
// compared with it. Both vectors must have the same length and order. Returning the summed sizes
// gives the caller a result that depends on each decode.
std::size_t DecodeAll(const std::vector<Collection>& state, const std::vector<std::string>& texts) {
  std::size_t entries = 0;
  for (std::size_t i = 0; i < state.size(); ++i) {
    entries += std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // The visitor receives a const reference, so the decay above is needed to name the plain
          // collection type for Deserialize.
          return SC::Deserialize<T>(texts[i]).size();
        },
        state[i]);
  }
  return entries;
}

void BM_EncodeFullState(benchmark::State& bench) {
  const std::vector<Collection> state = FullState();
  for (auto _ : bench) benchmark::DoNotOptimize(EncodeAll(state));
}
BENCHMARK(BM_EncodeFullState)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullState(benchmark::State& bench) {
  const std::vector<Collection> state = FullState();
  // Encoding happens once before the loop, so only decoding is timed.
  const std::vector<std::string> texts = EncodeAll(state);
  for (auto _ : bench) benchmark::DoNotOptimize(DecodeAll(state, texts));
}
BENCHMARK(BM_DecodeFullState)->Unit(benchmark::kMicrosecond);

void BM_EncodeDecodeFullState(benchmark::State& bench) {
  const std::vector<Collection> state = FullState();
  for (auto _ : bench) benchmark::DoNotOptimize(DecodeAll(state, EncodeAll(state)));
}
BENCHMARK(BM_EncodeDecodeFullState)->Unit(benchmark::kMicrosecond);

// µs per round of encode (or encode+decode) of the whole state, best of five
// batches.
double OurMicroseconds(const std::vector<Collection>& state, int rounds, bool decode) {
  // A start value far above any real time, so the first batch replaces it.
  double best = 1e300;
  for (int batch = 0; batch < 5; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
      const std::vector<std::string> texts = EncodeAll(state);
      // Encoding runs in both modes because decoding needs its texts; the flag only adds the
      // second half of the round trip.
      if (decode) benchmark::DoNotOptimize(DecodeAll(state, texts));
      benchmark::DoNotOptimize(texts.data());
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    // Other load on the machine can only add time, so the smallest batch average is the closest to
    // the real cost.
    best = std::min(best, spent.count() / rounds);
  }
  return best;
}

// The part of a round spent in Base64 alone (OpenSSL's codec and the checks around it).
double OurBase64Microseconds(const std::vector<Collection>& state, int rounds) {
  // The binary messages are made before the clock starts, leaving only the Base64 step inside the
  // timed loop.
  std::vector<std::vector<std::uint8_t>> messages;
  for (const Collection& c : state) {
    messages.push_back(std::visit([](const auto& v) { return SC::Encode(v); }, c));
  }
  double best = 1e300;
  for (int batch = 0; batch < 5; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
      for (const auto& bytes : messages) {
        // Each message is encoded and decoded once, the same Base64 work as one encode+decode
        // round, so CompareWithMono can subtract this time from the round trip.
        benchmark::DoNotOptimize(nrbf::DecodeBase64(nrbf::EncodeBase64(bytes)).data());
      }
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count() / rounds);
  }
  return best;
}

// Machines shared with other work vary in load, so the two sides take turns
// three times and each keeps its best.
void CompareWithMono() {
  const auto helper = nrbf_mono::MonoHelper::Find();
  if (!helper) {
    std::printf("Mono comparison skipped: Mono is not installed (mono-mcs, mono-runtime)\n");
    return;
  }
  // Our side takes a fifth of this per batch, but OurMicroseconds runs five batches: 5 x 100 makes
  // the same 500 rounds per turn that the helper is given.
  constexpr int kRounds = 500;
  const std::vector<Collection> state = FullState();
  double monoEncode = 1e300, monoRoundTrip = 1e300, ourEncode = 1e300, ourRoundTrip = 1e300;
  for (int turn = 0; turn < 3; ++turn) {
    const auto [encode, roundTrip] = helper->Bench(state, kRounds);
    // Each of the four figures keeps its own best, so an encode time and a round trip printed
    // together may come from different turns.
    monoEncode = std::min(monoEncode, encode);
    monoRoundTrip = std::min(monoRoundTrip, roundTrip);
    ourEncode = std::min(ourEncode, OurMicroseconds(state, kRounds / 5, false));
    ourRoundTrip = std::min(ourRoundTrip, OurMicroseconds(state, kRounds / 5, true));
  }
  std::printf("\nFull state (12 collections), µs per round, Base64 included on both sides:\n");
  std::printf("  %-28s %10s %16s\n", "", "encode", "encode+decode");
  std::printf("  %-28s %10.1f %16.1f\n", "Mono BinaryFormatter", monoEncode, monoRoundTrip);
  std::printf("  %-28s %10.1f %16.1f\n", "yatai_nrbf", ourEncode, ourRoundTrip);
  const double base64 = OurBase64Microseconds(state, kRounds / 5);
  std::printf("  of which Base64 alone: %.1f\n", base64);
  std::printf("  encode+decode ratio (Mono / ours): %.1fx (target: at least 30x)\n",
              monoRoundTrip / ourRoundTrip);
  // Only our time is reduced; Mono's still includes its Base64. With Mono at 1500 µs, ours at 50
  // and Base64 at 20, the line above prints 30.0x and this one 50.0x.
  std::printf("  without Base64 on our side: %.1fx\n", monoRoundTrip / (ourRoundTrip - base64));
}

}  // namespace

// Written out instead of BENCHMARK_MAIN so the Mono comparison can follow the registered
// benchmarks. An unknown argument ends the program with 1 before anything is measured; a benchmark
// filter does not switch the comparison off.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CompareWithMono();
  return 0;
}
