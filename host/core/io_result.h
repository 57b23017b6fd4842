// Results of scene-file input and output, shared by everything that saves or loads.
#pragma once

enum IOResult { IO_OK = 0, IO_END = 1, IO_ERROR = 2 };

class ISave;
class ILoad;
