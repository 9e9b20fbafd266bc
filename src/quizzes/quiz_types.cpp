/*
 * Registers the quiz behaviours with the reflection layer, each under a text name.
 */
#include "quizzes/quiz_types.h"

#include "platform/core/reflect.h"
#include "quizzes/atm_cash_proccess.h"
#include "quizzes/atm_machine.h"
#include "quizzes/class_schedule_ok.h"
#include "quizzes/fruit_test.h"
#include "quizzes/prepare_test.h"
#include "quizzes/quiz_session.h"
#include "quizzes/start_test.h"

namespace fd {

void registerQuizTypes() {
    // The text is separate from the class name: renaming a class leaves its registered name
    // unchanged until the string is edited too.
    registerType<ATM_Machine>("ATM_Machine");
    registerType<ATMCashProccess>("ATMCashProccess");
    registerType<PrepareTest>("PrepareTest");
    registerType<QuizSession>("QuizSession");
    registerType<StartTest>("StartTest");
    registerType<FruitTest>("FruitTest");
    registerType<ClassScheduleOk>("ClassScheduleOk");
}

}  // namespace fd
