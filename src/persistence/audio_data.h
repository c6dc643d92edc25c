#pragma once

namespace annelid {

// The audio settings kept in the save record.
struct AudioData {
    // 1 with sound on, 0 with it off; the audio manager turns it into the master attenuation.
    float masterVolume = 1.0f;
};

}  // namespace annelid
