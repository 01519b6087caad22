#pragma once

#include <QString>

// What a calorie fit did. A refusal changed no weight and says why, for the user.
struct CalorieFitResult {
    enum class Outcome {
        Nothing, // the Buffer is empty
        Fitted,
        Refused,
    };

    Outcome outcome = Outcome::Nothing;
    QString reason;    // Refused only
    double factor = 0; // the common factor of the unmarked weights (Fitted only)

    bool fitted() const { return outcome == Outcome::Fitted; }
    bool refused() const { return outcome == Outcome::Refused; }
};
