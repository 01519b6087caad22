#pragma once

// What "Сохранить" of the Name Dialog does with the name.
enum class NameDialogMode {
    exportPlan,
    exportList,
    exportRecipe,
    createRation,
    createRecipe,
    renameRation,
    copyRation,
    renameRecipe,
    copyRecipe,
    copyProduct,
};

inline constexpr int nameDialogModeCount = 10;
