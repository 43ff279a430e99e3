#pragma once

namespace hex::engine {

// Game time of the running frame. The frame time is clamped, so a pause or a long frame
// does not make the game jump.
class Time {
public:
    static constexpr float kDefaultFixedStep = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 10;

    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float Elapsed() const { return elapsed; }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    int FrameCount() const { return frameCount; }
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }

    // Starts a frame of `realSeconds`; returns how many fixed steps fall into it.
    int BeginFrame(float realSeconds) {
        unscaledDeltaTime =
            realSeconds < 0 ? 0
                            : (realSeconds > kMaximumDeltaTime ? kMaximumDeltaTime : realSeconds);
        deltaTime = unscaledDeltaTime * timeScale;
        elapsed += deltaTime;
        fixedAccumulator += deltaTime;
        int steps = 0;
        // A small tolerance keeps 0.02 steps from drifting under float rounding.
        while (fixedAccumulator >= fixedDeltaTime - 1e-6f) {
            fixedAccumulator -= fixedDeltaTime;
            ++steps;
        }
        return steps;
    }
    void EndFrame() { ++frameCount; }

private:
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float elapsed = 0;
    float fixedDeltaTime = kDefaultFixedStep;
    float fixedAccumulator = 0;
    float timeScale = 1;
    int frameCount = 0;
    int targetFrameRate = 60;
};

} // namespace hex::engine
