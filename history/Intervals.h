#pragma once

// How the file's intervals of a channel begin and end; kept in the columns `origin` and `ended`.
namespace veltro::history {

// How an interval began.
enum Origin : int {
    Appeared = 0,  // new on the chart
    MovedHere = 1, // from another transponder (previous: its interval there, came_from: that transponder)
    Continued = 2, // the same channel with other texts, an audio track added say: no event
    Start = 3,     // in the satellite's first run, or when the language choice changed: no event
};

// How an interval ended.
enum Ending : int {
    Superseded = 0, // a moved or continued interval follows it
    Gone = 1,       // the channel left the chart
    OutOfView = 2,  // left when the language choice changed: no event
};

} // namespace veltro::history
