/*
 * Builds a Profile from command line options, runs the calorie and norm calculations on it and
 * prints the results as key=value lines. Nothing is read from a database. The order matters: the
 * separate figures and the goal line are taken from the profile as given, and only then does
 * recompute update it for the remaining lines.
 */
#include "NormsCommand.h"

#include "CliError.h"
#include "CliOptions.h"
#include "EntryTsv.h"
#include "core/app/Numbers.h"
#include "core/profile/CalorieLimit.h"
#include "core/profile/GoalLine.h"
#include "core/store/Profile.h"

int runNormsCommand(const QStringList& args) {
    return CliError::guard("norms", [&] {
        // The number beside each name is how many values it takes; the three for norms are what
        // the indexes 0 to 2 below depend on.
        const CliOptions options(args, {{"gender", 1},
                                        {"age", 1},
                                        {"height", 1},
                                        {"weight", 1},
                                        {"mobile", 1},
                                        {"dream", 1},
                                        {"auto", 1},
                                        {"limit", 1},
                                        {"norms", 3}});
        Profile profile;
        profile.gender = options.integer("gender", 0, 1);
        profile.age = options.integer("age", 0, 120);
        profile.height = options.integer("height", 0, 300);
        profile.weight = options.number("weight", 0, 300);
        profile.mobile = options.integer("mobile", 0, 5);
        profile.dream = options.integer("dream", 0, 2);
        // Without a hand-set limit the calculated one is meant.
        profile.autoCalo = options.integer("auto", 0, 1, options.has("limit") ? 0 : 1);
        // With --limit 1800 and no --auto, autoCalo is 0 and limitCalo 1800; with neither, they
        // are 1 and 0. An explicit --auto overrides that choice even beside --limit.
        profile.limitCalo = options.integer("limit", 0, 5000, 0);
        // Without this option the three shares keep the initial values of Profile.
        if (options.has("norms")) {
            const QStringList shares = options.values("norms");
            // Each share has its own label, so an error names the nutrient at fault and not just
            // the option.
            profile.normProto = CliOptions::number(shares.at(0), QStringLiteral("--norms (белки)"), 0, 500);
            profile.normFat = CliOptions::number(shares.at(1), QStringLiteral("--norms (жиры)"), 0, 500);
            profile.normCarb = CliOptions::number(shares.at(2), QStringLiteral("--norms (углеводы)"), 0, 500);
        }

        const double activity = CalorieLimit::activityCalories(profile);
        const double goal = CalorieLimit::goalCalories(profile);
        const std::int64_t calculated = CalorieLimit::calculatedLimit(profile);
        const QString line = goalLine(profile);
        // Changes the profile in place. The effective limit and the three gram weights printed
        // below are read from it, so they must stay after this call.
        CalorieLimit::recompute(profile);

        QString out;
        out += QStringLiteral("activityCalories=") + Numbers::shortest(activity) + u'\n';
        out += QStringLiteral("goalCalories=") + Numbers::shortest(goal) + u'\n';
        out += QStringLiteral("calculatedLimit=") + QString::number(calculated) + u'\n';
        out += QStringLiteral("effectiveLimit=") + QString::number(profile.limitCalo) + u'\n';
        out += QStringLiteral("goalLine=") + line + u'\n';
        out += QStringLiteral("weightProto=") + Numbers::shortest(profile.weightProto) + u'\n';
        out += QStringLiteral("weightFat=") + Numbers::shortest(profile.weightFat) + u'\n';
        out += QStringLiteral("weightCarb=") + Numbers::shortest(profile.weightCarb) + u'\n';
        EntryTsv::write(stdout, out);
        return 0;
    });
}
