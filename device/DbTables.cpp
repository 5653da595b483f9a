#include "device/DbTables.h"

// 10^(-i/20) x 1000000 rounded, i = 0..110 dB of attenuation.
const int32_t gainTable_neg[111] = {
    1000000, 891251, 794328, 707946, 630957, 562341, 501187, 446684,
    398107, 354813, 316228, 281838, 251189, 223872, 199526, 177828,
    158489, 141254, 125893, 112202, 100000, 89125, 79433, 70795,
    63096, 56234, 50119, 44668, 39811, 35481, 31623, 28184,
    25119, 22387, 19953, 17783, 15849, 14125, 12589, 11220,
    10000, 8913, 7943, 7079, 6310, 5623, 5012, 4467,
    3981, 3548, 3162, 2818, 2512, 2239, 1995, 1778,
    1585, 1413, 1259, 1122, 1000, 891, 794, 708,
    631, 562, 501, 447, 398, 355, 316, 282,
    251, 224, 200, 178, 158, 141, 126, 112,
    100, 89, 79, 71, 63, 56, 50, 45,
    40, 35, 32, 28, 25, 22, 20, 18,
    16, 14, 13, 11, 10, 9, 8, 7,
    6, 6, 5, 4, 4, 4, 3,
};

// 10^(i/20) x 1000000 rounded, i = 0..20 dB of gain.
const int32_t gainTable_pos[21] = {
    1000000, 1122018, 1258925, 1412538, 1584893, 1778279, 1995262, 2238721,
    2511886, 2818383, 3162278, 3548134, 3981072, 4466836, 5011872, 5623413,
    6309573, 7079458, 7943282, 8912509, 10000000,
};

int dBToGain(int dB)
{
    if (dB > 0)
        return gainTable_pos[dB < 20 ? dB : 20];
    // -dB cannot overflow for any dB above INT_MIN; clamp that one too.
    return gainTable_neg[dB > -110 ? -dB : 110];
}

// Both searches stop at the entry before the last one, so a gain beyond the
// second-to-last entry lands on the last dB. Equal neighbours at the quiet end
// of the negative table resolve to whichever the halving meets first.
int gainToDB(int gain)
{
    if (gain > 1000000) {
        int lo = 0;
        int hi = 19;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (gainTable_pos[mid] > gain)
                hi = mid - 1;
            else if (gainTable_pos[mid] < gain)
                lo = mid + 1;
            else
                return mid;
        }
        return lo;
    }
    int lo = 0;
    int hi = 109;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (gainTable_neg[mid] > gain)
            lo = mid + 1;
        else if (gainTable_neg[mid] < gain)
            hi = mid - 1;
        else
            return -mid;
    }
    return -lo;
}

float dBToDeviceGain(int dB)
{
    return static_cast<float>(static_cast<double>(dBToGain(dB)) * 0.33554432);
}

namespace {
// Tenths of a dB to whole dB, rounding any remainder one step down; -100 is
// kept free for the overload marker.
int tenthsToWholeDB(int value)
{
    int q = value / 10;
    if (value % 10 != 0)
        --q;
    return q == -100 ? -99 : q;
}
} // namespace

int levelToDB(int value)
{
    if (value == -1000)
        return -100;
    return tenthsToWholeDB(value);
}

int levelToDB_new(int value)
{
    if (value == 1)
        return -100;
    return tenthsToWholeDB(value);
}
