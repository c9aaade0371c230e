#pragma once
// Words that pictures carry and questions ask about. The art generator reads this file.
