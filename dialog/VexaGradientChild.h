// VexaGradientChild: the gradient page of the blend dialog (template 1006).
#pragma once

class VexaGradientChild {};
