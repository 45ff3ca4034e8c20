// sounds.cpp — the fourteen clips, synthesised: shots of different weapons (a noise
// crack, a body thump, the room's echo), impacts, the near-miss whiz, the blast, and the
// objects' knocks. Each clip is scaled to a peak of 0.89 so nothing clips.
#include "out.h"

namespace gen {
namespace {

const int RATE = 22050;

struct Synth {
  std::vector<float> s;
  Rng rng;
  explicit Synth(float seconds, uint32_t seed) : s(size_t(seconds * RATE), 0.0f), rng(seed) {}
  float noise() { return rng.uni() * 2 - 1; }
  // filtered noise burst: attack, exponential decay, one-pole low pass and high pass
  void burst(float start, float decay, float gain, float lp, float hp) {
    float lo = 0, hi_state = 0, prev = 0;
    float a_lp = std::exp(-2 * PI * lp / RATE), a_hp = std::exp(-2 * PI * hp / RATE);
    for (size_t i = size_t(start * RATE); i < s.size(); ++i) {
      float t = float(i) / RATE - start;
      float env = (t < 0.002f ? t / 0.002f : 1.0f) * std::exp(-t / decay);
      if (env < 1e-4f && t > 0.01f) break;
      lo = lo * a_lp + noise() * (1 - a_lp);
      hi_state = a_hp * (hi_state + lo - prev);
      prev = lo;
      s[i] += hi_state * env * gain;
    }
  }
  // a falling sine thump
  void thump(float start, float f0, float f1, float decay, float gain) {
    float ph = 0;
    for (size_t i = size_t(start * RATE); i < s.size(); ++i) {
      float t = float(i) / RATE - start;
      float env = std::exp(-t / decay);
      if (env < 1e-4f) break;
      float f = f1 + (f0 - f1) * std::exp(-t / (decay * 0.5f));
      ph += 2 * PI * f / RATE;
      s[i] += std::sin(ph) * env * gain;
    }
  }
  void tone(float start, float dur, float f, float decay, float gain) {
    for (size_t i = size_t(start * RATE); i < s.size() && i < size_t((start + dur) * RATE); ++i) {
      float t = float(i) / RATE - start;
      s[i] += std::sin(2 * PI * f * t) * std::exp(-t / decay) * gain;
    }
  }
  // the room: a few feedback echoes, low passed
  void echo(float delay, float fb, int taps) {
    size_t d = size_t(delay * RATE);
    std::vector<float> out = s;
    for (int k = 1; k <= taps; ++k) {
      size_t dk = d * size_t(k) + size_t(k * 37);
      float g = std::pow(fb, float(k));
      float lo = 0;
      for (size_t i = dk; i < out.size(); ++i) {
        lo = lo * 0.7f + s[i - dk] * 0.3f;
        out[i] += lo * g;
      }
    }
    s = out;
  }
  std::vector<float> done() {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
      for (float &v : s) v *= 0.89f / peak;
    // short fade at the end so the clip stops without a click
    size_t fade = std::min(s.size(), size_t(RATE / 100));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
    return s;
  }
};

std::vector<float> shot(float len, uint32_t seed, float crack_lp, float crack_decay, float body_f, float body_gain,
                        float tail, float echo_delay) {
  Synth y(len, seed);
  y.burst(0, crack_decay, 1.0f, crack_lp, 300);
  y.burst(0, crack_decay * 4, 0.5f, crack_lp * 0.3f, 80);
  y.thump(0, body_f * 2.5f, body_f, 0.05f, body_gain);
  y.burst(0.01f, tail, 0.12f, 1500, 60);
  y.echo(echo_delay, 0.35f, 3);
  return y.done();
}

}  // namespace

void gen_sounds(Out &o) {
  auto w = [&](const char *name, const std::vector<float> &s) { o.wav(std::string("sound/") + name + ".wav", s, RATE); };
  w("bang1", shot(0.45f, 11, 6000, 0.018f, 90, 0.4f, 0.12f, 0.061f));   // small sub-machine gun
  w("bang2", shot(0.6f, 12, 7000, 0.025f, 80, 0.55f, 0.18f, 0.083f));   // rifle and pistol
  w("bang3", shot(0.8f, 13, 3500, 0.04f, 55, 0.9f, 0.28f, 0.097f));    // shotgun
  w("bang4", shot(0.45f, 14, 8000, 0.015f, 110, 0.35f, 0.1f, 0.057f));  // light sub-machine gun
  w("bang5", shot(0.7f, 15, 4500, 0.035f, 55, 0.9f, 0.22f, 0.091f));   // battle rifle, heavier
  {  // high-powered rifle: a sharp crack, a long echo and the bolt worked after it
    std::vector<float> s = shot(1.0f, 16, 9500, 0.02f, 75, 0.5f, 0.4f, 0.16f);
    Synth bolt(1.0f, 26);
    bolt.burst(0.55f, 0.006f, 1.0f, 6000, 1500);
    bolt.burst(0.68f, 0.008f, 1.2f, 5000, 1200);
    std::vector<float> b = bolt.done();
    for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * 0.8f + b[i] * 0.3f;
    w("ka", s);
  }
  {  // the blast: a long roar with a deep rumble (also the heavy revolver and launcher)
    Synth y(1.6f, 17);
    y.burst(0, 0.05f, 1.0f, 2500, 40);
    y.burst(0, 0.45f, 0.8f, 600, 30);
    y.thump(0, 120, 35, 0.4f, 0.9f);
    y.echo(0.13f, 0.4f, 4);
    w("bang", y.done());
  }
  {  // bullet into a wall: short crack with grit
    Synth y(0.25f, 18);
    y.burst(0, 0.008f, 1.0f, 5000, 800);
    y.burst(0.005f, 0.05f, 0.3f, 2500, 400);
    y.thump(0, 400, 180, 0.02f, 0.3f);
    w("hit1", y.done());
  }
  {  // bullet into a body: dull wet thud
    Synth y(0.22f, 19);
    y.thump(0, 180, 70, 0.045f, 1.0f);
    y.burst(0, 0.02f, 0.35f, 900, 100);
    w("hit2", y.done());
  }
  {  // ricochet: impact and a falling whine
    Synth y(0.55f, 20);
    y.burst(0, 0.006f, 0.8f, 6000, 1000);
    float ph = 0;
    for (size_t i = 0; i < y.s.size(); ++i) {
      float t = float(i) / RATE;
      float f = 2400 - 1500 * t;
      ph += 2 * PI * f / RATE;
      y.s[i] += std::sin(ph) * 0.45f * std::exp(-t / 0.18f) * std::min(1.0f, t / 0.02f);
    }
    w("hit3", y.done());
  }
  {  // near miss: band-limited whiz that rises and falls past the ear
    Synth y(0.35f, 21);
    float lo = 0, ph = 0;
    for (size_t i = 0; i < y.s.size(); ++i) {
      float t = float(i) / RATE;
      float env = std::exp(-std::pow((t - 0.12f) / 0.06f, 2.0f));
      float f = 1900 - 1200 * t;
      ph += 2 * PI * f / RATE;
      lo = lo * 0.8f + y.noise() * 0.2f;
      y.s[i] = (std::sin(ph) * 0.6f + lo * 0.8f) * env;
    }
    w("hyu", y.done());
  }
  {  // metal can and casing: bright clang with partials
    Synth y(0.5f, 22);
    y.burst(0, 0.004f, 0.6f, 7000, 800);
    y.tone(0, 0.5f, 1320, 0.12f, 0.5f);
    y.tone(0, 0.5f, 2870, 0.07f, 0.3f);
    y.tone(0, 0.5f, 4100, 0.04f, 0.2f);
    w("can", y.done());
  }
  {  // grenade bounce: a heavy metal knock with a short ring
    Synth y(0.3f, 23);
    y.burst(0, 0.006f, 0.7f, 4000, 300);
    y.thump(0, 500, 300, 0.03f, 0.6f);
    y.tone(0, 0.3f, 1850, 0.05f, 0.35f);
    w("cco", y.done());
  }
  {  // cardboard, plastic and furniture: a hollow knock with a second, softer bounce
    Synth y(0.45f, 24);
    y.burst(0, 0.012f, 0.9f, 3000, 400);
    y.tone(0, 0.3f, 330, 0.06f, 0.8f);
    y.tone(0, 0.3f, 720, 0.03f, 0.4f);
    y.burst(0.16f, 0.01f, 0.5f, 2500, 400);
    y.tone(0.16f, 0.2f, 330, 0.04f, 0.4f);
    w("dan", y.done());
  }
}

}  // namespace gen
