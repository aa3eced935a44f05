#include "StrokeFit.h"

#include "../dsp/ControlPolygon.h"
#include "../dsp/CurveRender.h"
#include "../dsp/WavePoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    constexpr int maxX = WaveTransforms::maxX;
    constexpr float cornerDegrees = 50.0f;    // a turn sharper than this gets a sharp point
    constexpr int slopeReach = 96;            // x units each side over which a turn is measured
    constexpr int correctionPasses = 8;

    // The stroke as one value per x over the span it covers: later samples paint over earlier
    // ones, and the gaps between samples are joined by straight lines.
    struct Profile
    {
        int first = 0, last = -1;
        std::vector<float> values;   // values[x - first]

        float at (int x) const { return values[(size_t) (x - first)]; }
        bool isEmpty() const noexcept { return last < first; }
    };

    Profile profileOf (const StrokeFit::Stroke& stroke)
    {
        Profile p;

        if (stroke.empty())
            return p;

        const auto clampedX = [] (float x) { return juce::jlimit (0, maxX, (int) std::lround (x)); };
        const auto clampedY = [] (float y) { return juce::jlimit (0.0f, 1.0f, y); };
        p.first = maxX;
        p.last = 0;

        for (const auto& s : stroke)
        {
            p.first = std::min (p.first, clampedX (s.x));
            p.last = std::max (p.last, clampedX (s.x));
        }

        p.values.assign ((size_t) (p.last - p.first + 1), clampedY (stroke.front().y));
        auto previous = stroke.front();

        for (const auto& s : stroke)
        {
            const int a = clampedX (previous.x), b = clampedX (s.x);
            const int step = b >= a ? 1 : -1;

            for (int x = a;; x += step)
            {
                const float t = a == b ? 1.0f : (float) (x - a) / (float) (b - a);
                p.values[(size_t) (x - p.first)] = clampedY (previous.y + t * (s.y - previous.y));

                if (x == b)
                    break;
            }

            previous = s;
        }

        return p;
    }

    // The turn of the stroke at x, in degrees, with x and value scaled as the editor shows them.
    float turnAt (const Profile& p, int x)
    {
        const int before = std::max (p.first, x - slopeReach), after = std::min (p.last, x + slopeReach);

        if (before == x || after == x)
            return 0.0f;

        const WaveGeometry shown;   // the product's editor
        const float xScale = (float) shown.timeSpan() / (float) WaveTransforms::numXSteps, yScale = (float) shown.valueSpan();
        const auto angle = [&] (int from, int to) {
            return std::atan2 ((p.at (to) - p.at (from)) * yScale, (float) (to - from) * xScale);
        };
        const float turn = std::abs (angle (x, after) - angle (before, x));
        return juce::radiansToDegrees (std::min (turn, juce::MathConstants<float>::twoPi - turn));
    }

    struct Placed { int x; float y; int type; };

    WaveSnapshot withPoints (WaveSnapshot base, const std::vector<int>& slots, const std::vector<Placed>& placed)
    {
        for (size_t k = 0; k < placed.size(); ++k)
        {
            const auto i = (size_t) slots[k];
            base.x[i] = placed[k].x;
            base.y[i] = placed[k].y;
            base.type[i] = placed[k].type;
        }

        return base;
    }

    // The largest distance between the rendered curve and the stroke, and where; with points
    // given, only where none of them is.
    std::pair<float, int> worst (const std::vector<float>& curve, const Profile& p, const std::vector<Placed>* skipping = nullptr)
    {
        float largest = 0.0f;
        int where = -1;

        for (int x = p.first; x <= p.last; ++x)
        {
            if (skipping != nullptr && std::any_of (skipping->begin(), skipping->end(), [x] (const Placed& q) { return q.x == x; }))
                continue;

            const float d = curve.empty() ? 1.0f : std::abs (curve[(size_t) x] - p.at (x));

            if (d > largest)
            {
                largest = d;
                where = x;
            }
        }

        return { largest, where };
    }

    // A smooth point pulls the curve only part of the way: move each one so the curve passes
    // through the stroke at its x, a few times over, as its neighbours move too.
    void correct (std::vector<Placed>& placed, const WaveSnapshot& base, const std::vector<int>& slots, const Profile& p)
    {
        for (int pass = 0; pass < correctionPasses; ++pass)
        {
            const auto curve = StrokeFit::rendered (withPoints (base, slots, placed));

            for (auto& point : placed)
            {
                if (point.type != 1)
                    continue;

                // A smooth point that would have to leave the range turns sharp: it then lies on the stroke.
                const float wanted = point.y + (p.at (point.x) - curve[(size_t) point.x]);
                point.type = wanted < 0.0f || wanted > 1.0f ? WavePoint::maxType : 1;
                point.y = point.type == 1 ? wanted : p.at (point.x);
            }
        }
    }
}

namespace
{
    // Corrects the smooth points and says how far the curve then is from the stroke.
    float correctAndMeasure (std::vector<Placed>& placed, const WaveSnapshot& base, const std::vector<int>& slots, const Profile& p)
    {
        correct (placed, base, slots, p);
        return worst (StrokeFit::rendered (withPoints (base, slots, placed)), p).first;
    }

    // Greedy insertion can leave points the others have made needless: drop each inner point
    // whose absence still keeps the curve within the tolerance (or no further from the stroke).
    void prune (std::vector<Placed>& placed, const WaveSnapshot& base, const std::vector<int>& slots, const Profile& p)
    {
        const float reached = std::max (StrokeFit::tolerance, correctAndMeasure (placed, base, slots, p));

        for (size_t k = 1; k + 1 < placed.size();)
        {
            auto without = placed;
            without.erase (without.begin() + (std::ptrdiff_t) k);

            if (correctAndMeasure (without, base, slots, p) <= reached)
                placed = std::move (without);
            else
                ++k;
        }
    }
}

std::vector<float> StrokeFit::rendered (const WaveSnapshot& s)
{
    const auto polygon = ControlPolygon::of (s);

    if (polygon.isEmpty())
        return {};

    std::vector<float> curve ((size_t) ControlPolygon::cycleLength);
    CurveRender render;
    render.start (polygon.xs(), polygon.ys(), polygon.size(), curve.data(), (int) curve.size());
    render.advance (std::numeric_limits<int>::max());

    // What the LFO plays: four curve entries averaged per x unit, from -1 ... 1 to 0 ... 1.
    constexpr int perX = ControlPolygon::unitsPerXStep;
    std::vector<float> levels ((size_t) WaveTransforms::numXSteps);

    for (size_t x = 0; x < levels.size(); ++x)
    {
        float sum = 0.0f;

        for (size_t k = 0; k < (size_t) perX; ++k)
            sum += curve[perX * x + k];

        levels[x] = (sum / (float) perX + 1.0f) * 0.5f;
    }

    return levels;
}

std::optional<StrokeFit::Result> StrokeFit::fit (const WaveSnapshot& current, const Stroke& stroke,
                                                 const WaveTransforms::GridOptions* snap)
{
    const auto p = profileOf (stroke);

    if (p.isEmpty())
        return std::nullopt;

    // The stroke's span gives up its points.
    auto base = current;

    for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
        if (base.type[(size_t) slot] != 0 && base.x[(size_t) slot] >= p.first && base.x[(size_t) slot] <= p.last)
            base.type[(size_t) slot] = WavePoint::emptyType;

    const auto slots = PointQueries::freeSlots (base);

    if (slots.empty())
        return std::nullopt;

    std::vector<Placed> placed;

    if (p.last - p.first < onePointSpan || slots.size() == 1)
    {
        placed.push_back ({ (p.first + p.last) / 2, p.at ((p.first + p.last) / 2), 1 });
    }
    else
    {
        // Sharp ends hold the curve to the stroke where it meets the points around it; a stroke
        // over the whole cycle meets only itself, smoothly unless it jumps there (a ramp).
        const bool closesSmoothly = p.first == 0 && p.last == maxX && std::abs (p.at (p.first) - p.at (p.last)) <= 2.0f * tolerance;
        const int endType = closesSmoothly ? 1 : WavePoint::maxType;
        placed.push_back ({ p.first, p.at (p.first), endType });
        placed.push_back ({ p.last, p.at (p.last), endType });

        while (true)
        {
            std::sort (placed.begin(), placed.end(), [] (const Placed& a, const Placed& b) { return a.x < b.x; });
            correct (placed, base, slots, p);
            const auto [distance, where] = worst (rendered (withPoints (base, slots, placed)), p, &placed);

            if (distance <= tolerance || placed.size() >= slots.size() || where < 0)
                break;

            placed.push_back ({ where, p.at (where), turnAt (p, where) > cornerDegrees ? WavePoint::maxType : 1 });
        }

        prune (placed, base, slots, p);
    }

    if (snap != nullptr)
        for (auto& point : placed)
        {
            point.x = std::min (maxX, (int) (snap->snapTime ((float) point.x / (float) WaveTransforms::numXSteps)
                                              * (float) WaveTransforms::numXSteps));
            point.y = snap->snapValue (point.y);
        }

    Result result;
    result.points = withPoints (base, slots, placed);
    result.fitted = (int) placed.size();
    result.deviation = worst (rendered (result.points), p).first;
    return result;
}
