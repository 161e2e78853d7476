// Synthesizes the game's five sound effects into <dir>/VD001.WAV .. VD005.WAV
// (16-bit PCM, mono, 22050 Hz):
//   1 the bugle call before the start        ~2.5 s
//   2 the starting bell, also rung at every furlong call, so kept short
//   3 a short fanfare when the field is drawn
//   4 a bright chime: the stable, a track record, a purse share
//   5 the crowd's roar at the finish          ~2.5 s
//
// Usage: make_sounds <output dir>. Nothing random is left to chance: the
// crowd's noise comes from a fixed seed, so every run writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Adds src into dst starting at time t (seconds), growing dst as needed.
void MixIn(Samples& dst, const Samples& src, double t, double gain = 1.0) {
    std::size_t at = static_cast<std::size_t>(t * kRate);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A brass note: harmonics that brighten as the note swells, a little vibrato
// after the attack, and a soft release.
Samples Brass(double freq, double seconds, double loud = 1.0) {
    Samples s(static_cast<std::size_t>(seconds * kRate));
    const double attack = 0.035, release = std::min(0.09, seconds * 0.3);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = t < attack ? t / attack : 1.0;
        if (t > seconds - release) env *= std::max(0.0, (seconds - t) / release);
        double vibrato = t > 0.18 ? 0.004 * std::sin(2 * kPi * 5.5 * t) : 0.0;
        phase += 2 * kPi * freq * (1.0 + vibrato) / kRate;
        double bright = 0.45 + 0.55 * std::min(1.0, t / 0.08);
        double v = 0.0;
        for (int h = 1; h <= 8; ++h) {
            double amp = std::pow(bright, h - 1) / h;
            v += amp * std::sin(h * phase);
        }
        s[i] = v * env * 0.42 * loud;
    }
    return s;
}

// A struck metal partial set (a bell or a chime bar), decaying exponentially.
Samples Strike(double freq, double seconds, const std::vector<std::pair<double, double>>& partials,
               double decay) {
    Samples s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (auto [ratio, amp] : partials)
            v += amp * std::exp(-t * decay * ratio) * std::sin(2 * kPi * freq * ratio * t);
        double click = t < 0.002 ? t / 0.002 : 1.0;
        s[i] = v * click;
    }
    return s;
}

// Deterministic white noise in [-1, 1].
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// A two-pole resonant band-pass, for voices in the crowd.
struct BandPass {
    double a1, a2, b0, y1 = 0, y2 = 0, x1 = 0, x2 = 0;
    BandPass(double centre, double q) {
        double w = 2 * kPi * centre / kRate;
        double alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        b0 = alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double Step(double x) {
        double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Brings the loudest sample to peak and fades both ends so nothing clicks.
void Finish(Samples& s, double peak) {
    double top = 0.0;
    for (double v : s) top = std::max(top, std::abs(v));
    if (top > 0.0)
        for (double& v : s) v *= peak / top;
    std::size_t fade = std::min<std::size_t>(s.size() / 4, kRate / 200);
    for (std::size_t i = 0; i < fade; ++i) {
        double g = static_cast<double>(i) / fade;
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// ---------------------------------------------------------------- the five

// A bugle plays only its open notes (here G4 C5 E5 G5 C6): a call of our own
// in the old cavalry manner, ending on a held high note.
Samples BugleCall() {
    struct Note {
        int midi;
        double beats;
    };
    const Note call[] = {{67, 0.5}, {72, 0.5}, {76, 0.5}, {79, 1.0}, {76, 0.25}, {79, 0.25},
                         {76, 0.5}, {72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 2.0}};
    const double beat = 0.34;
    Samples out;
    double t = 0.0;
    for (const Note& n : call) {
        double len = n.beats * beat;
        MixIn(out, Brass(Frequency(n.midi), len * 0.92 + 0.02), t);
        t += len;
    }
    MixIn(out, Silence(0.05), t);
    Finish(out, 0.85);
    return out;
}

// The starting gate's electric bell: a clapper hammering a gong about 18
// times a second, then the ring dying away.
Samples StartBell() {
    const double length = 0.8;
    Samples out = Silence(length);
    const std::vector<std::pair<double, double>> gong = {
        {1.0, 1.0}, {2.76, 0.55}, {5.40, 0.3}, {8.93, 0.16}};
    for (double t = 0.0; t < 0.5; t += 1.0 / 18.0)
        MixIn(out, Strike(1180.0, length - t, gong, 6.0), t, 0.55);
    out.resize(static_cast<std::size_t>(length * kRate));
    // Let the last strikes fade out rather than stop.
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (t > 0.5) out[i] *= std::exp(-(t - 0.5) * 9.0);
    }
    Finish(out, 0.8);
    return out;
}

// Three quick rising notes and a held major chord.
Samples Fanfare() {
    Samples out;
    MixIn(out, Brass(Frequency(67), 0.14), 0.00);
    MixIn(out, Brass(Frequency(72), 0.14), 0.15);
    MixIn(out, Brass(Frequency(76), 0.14), 0.30);
    for (int midi : {72, 76, 79, 84}) MixIn(out, Brass(Frequency(midi), 1.05, 0.5), 0.45);
    MixIn(out, Silence(0.02), 1.5);
    out.resize(static_cast<std::size_t>(1.5 * kRate));
    Finish(out, 0.85);
    return out;
}

// A glockenspiel run up a major arpeggio, the top note left to ring.
Samples Chime() {
    Samples out = Silence(1.0);
    const std::vector<std::pair<double, double>> bar = {{1.0, 1.0}, {2.76, 0.25}, {5.40, 0.08}};
    const int notes[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) {
        double t = k * 0.08;
        MixIn(out, Strike(Frequency(notes[k]), 1.0 - t, bar, k == 3 ? 3.0 : 5.0), t,
              k == 3 ? 1.0 : 0.7);
    }
    out.resize(static_cast<std::size_t>(1.0 * kRate));
    Finish(out, 0.8);
    return out;
}

// The grandstand on its feet: a bed of deep noise, shouts shaped like voices
// that come and go, swelling to a peak and easing off.
Samples CrowdRoar() {
    const double length = 2.5;
    Samples out = Silence(length);
    Noise noise;
    double low = 0.0, lower = 0.0;
    std::vector<BandPass> voices = {{520.0, 2.0}, {850.0, 2.5}, {1250.0, 3.0}, {2300.0, 3.5}};
    std::vector<double> voiceGain = {0.9, 0.8, 0.55, 0.3};
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double white = noise.Next();
        low += (white - low) * 0.08;
        lower += (low - lower) * 0.05;
        double shouts = 0.0;
        for (std::size_t v = 0; v < voices.size(); ++v) {
            // Each band rises and falls at its own pace, like groups of voices.
            double sway = 0.6 + 0.4 * std::sin(2 * kPi * (0.7 + 0.45 * v) * t + v * 1.7);
            shouts += voices[v].Step(white) * voiceGain[v] * sway;
        }
        double swell = t < 0.6 ? t / 0.6 : t > 1.6 ? std::max(0.0, 1.0 - (t - 1.6) / 0.9) : 1.0;
        swell = 0.25 + 0.75 * swell;
        out[i] = (lower * 2.2 + low * 0.6 + shouts * 1.6) * swell;
    }
    Finish(out, 0.75);
    return out;
}

// ---------------------------------------------------------------- writing

void PutLE(std::string& out, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// A canonical 44-byte RIFF/WAVE header followed by the 16-bit samples.
std::string Wav(const Samples& s) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string out;
    out += "RIFF";
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVE";
    out += "fmt ";
    PutLE(out, 16, 4);            // format chunk size
    PutLE(out, 1, 2);             // PCM
    PutLE(out, 1, 2);             // mono
    PutLE(out, kRate, 4);         // samples per second
    PutLE(out, kRate * 2, 4);     // bytes per second
    PutLE(out, 2, 2);             // bytes per frame
    PutLE(out, 16, 2);            // bits per sample
    out += "data";
    PutLE(out, dataBytes, 4);
    for (double v : s) {
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLE(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFFu, 2);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output dir>\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const Samples sounds[5] = {BugleCall(), StartBell(), Fanfare(), Chime(), CrowdRoar()};
    for (int k = 0; k < 5; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "VD%03d.WAV", k + 1);
        std::string bytes = Wav(sounds[k]);
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (dir / name).string().c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", name, static_cast<double>(sounds[k].size()) / kRate);
    }
    return 0;
}
